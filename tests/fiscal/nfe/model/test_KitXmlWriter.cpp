#include "TestWriter.h"

#include "platform/rtl/DateTime.h"
#include "platform/xml/KitExceptions.h"

#include <QRegularExpression>
#include <cstring>
#include <vector>
#include <gtest/gtest.h>

namespace test_KitXmlWriter {

using namespace kit;

namespace {

// The element as text, or "-" when nothing was returned.
QString Xml(TKitXmlNode* n)
{
  return n ? n->OuterXml() : QStringLiteral("-");
}

struct FieldCase {
  const char* name;
  TKitTipoCampo tipo;
  int16_t min, max, ocorr;
  bv::Value valor;
  QString xml;   // "-" when nothing is written
  QString alert; // message part of the alert line, "" for none
  bool suprimirDecimais = false;
  char decimalChar = '.';
};

const TDateTime kDia = bv::EncodeDate(2024, 3, 5);
const TDateTime kDiaHora = TDateTime(bv::EncodeDate(2024, 3, 5) + bv::EncodeTime(14, 7, 9));
const TDateTime kHora = TDateTime(bv::EncodeTime(14, 7, 9));
const QString k70 = QString(70, QLatin1Char('x'));
const QString k300 = QString(300, QLatin1Char('x'));
const QString kMil300 = QStringLiteral("1") + QString(300, QLatin1Char('0')) + QStringLiteral(".00");

} // namespace

TEST(KitXmlWriter, AddNodeFormatsChecksAndAlertsEveryFieldType)
{
  const FieldCase cases[] = {
      {"str optional empty", tcStr, 1, 60, 0, "", "-", ""},
      {"str required empty", tcStr, 1, 60, 1, "", "<f></f>", "Nenhum valor informado"},
      {"str required empty min 0", tcStr, 0, 60, 1, "", "<f></f>", ""},
      {"str trimmed", tcStr, 1, 60, 1, "  abc  ", "<f>abc</f>", ""},
      {"str too long", tcStr, 1, 60, 1, k70, "<f>" + k70 + "</f>",
       "Tamanho maior que o máximo permitido [" + k70 + "]"},
      {"str clean and long", tcStr, 1, 400, 1, k300, "<f>" + k300 + "</f>", ""},
      {"str one char below min", tcStr, 2, 60, 1, "a", "<f>a</f>", ""},
      {"str two chars below min", tcStr, 3, 60, 1, "ab", "<f>ab</f>",
       "Tamanho menor que o mínimo permitido [ab]"},
      {"str does not write", tcStr, 1, 60, -1, "abc", "-", ""},
      {"numstr padded", tcNumStr, 4, 9, 1, "12", "<f>0012</f>", ""},
      {"numstr optional empty", tcNumStr, 4, 9, 0, "", "-", ""},
      {"numstr trimmed before it is filled", tcNumStr, 4, 9, 1, " 12 ", "<f>0012</f>", ""},
      {"esp digits", tcEsp, 1, 9, 1, "0123", "<f>0123</f>", ""},
      {"esp trimmed", tcEsp, 1, 9, 1, " 0123 ", "<f>0123</f>", ""},
      {"esp with a letter", tcEsp, 1, 9, 1, "12a3", "<f>12a3</f>", "Conteúdo inválido"},
      {"esp empty", tcEsp, 0, 9, 0, bv::Value(), "-", "Conteúdo inválido"},
      {"int padded", tcInt, 2, 9, 1, 5, "<f>05</f>", ""},
      {"int zero optional", tcInt, 1, 9, 0, 0, "-", ""},
      {"int zero required", tcInt, 1, 9, 1, 0, "<f>0</f>", ""},
      {"int leading zeros dropped", tcInt, 1, 9, 1, "007", "<f>7</f>", ""},
      {"int not a number", tcInt, 1, 9, 1, "abc", "<f>0</f>", "Conteúdo inválido [abc]"},
      {"int beyond 32 bits", tcInt, 1, 12, 1, int64_t(12345678901), "<f>0</f>",
       "Conteúdo inválido [12345678901]"},
      {"int64 beyond 32 bits", tcInt64, 1, 12, 1, int64_t(12345678901), "<f>12345678901</f>", ""},
      {"int too long", tcInt, 1, 2, 1, 123, "<f>123</f>", "Tamanho maior que o máximo permitido [123]"},
      // An optional zero is left out, yet its padded text still breaks a smaller max.
      {"int zero optional beyond max", tcInt, 3, 2, 0, 0, "-", "Tamanho maior que o máximo permitido"},
      {"dat", tcDat, 10, 10, 1, kDia, "<f>2024-03-05</f>", ""},
      {"dat zero optional", tcDat, 10, 10, 0, TDateTime(0), "-", ""},
      {"dat zero required", tcDat, 10, 10, 1, TDateTime(0), "<f></f>", "Nenhum valor informado"},
      {"datcfe", tcDatCFe, 8, 8, 1, kDia, "<f>20240305</f>", ""},
      {"datvcto", tcDatVcto, 10, 10, 1, kDia, "<f>05/03/2024</f>", ""},
      {"dathor", tcDatHor, 19, 19, 1, kDiaHora, "<f>2024-03-05T14:07:09</f>", ""},
      {"dathor time only is empty", tcDatHor, 19, 19, 0, kHora, "-", ""},
      {"hor", tcHor, 8, 8, 1, kDiaHora, "<f>14:07:09</f>", ""},
      {"horcfe", tcHorCFe, 6, 6, 1, kHora, "<f>140709</f>", ""},
      {"hor midnight optional", tcHor, 8, 8, 0, kDia, "-", ""},
      {"hor seconds alone are a time", tcHorCFe, 6, 6, 0, TDateTime(bv::EncodeTime(0, 0, 5)), "<f>000005</f>", ""},
      {"hor minutes alone are a time", tcHor, 8, 8, 0, TDateTime(bv::EncodeTime(0, 5, 0)), "<f>00:05:00</f>", ""},
      {"hor hours alone are a time", tcHorCFe, 6, 6, 0, TDateTime(bv::EncodeTime(5, 0, 0)), "<f>050000</f>", ""},
      {"hor milliseconds alone are no time", tcHor, 8, 8, 0, TDateTime(bv::EncodeTime(0, 0, 0, 500)), "-", ""},
      {"bool true", tcBool, 4, 5, 1, true, "<f>true</f>", ""},
      {"bool false is never empty", tcBool, 4, 5, 0, false, "<f>false</f>", ""},
      {"bool not a truth value", tcBool, 4, 5, 1, "talvez", "<f>false</f>", "Conteúdo inválido [talvez]"},
      {"de2", tcDe2, 1, 15, 1, 1234.5, "<f>1234.50</f>", ""},
      {"de2 currency", tcDe2, 1, 15, 1, Currency(12.345), "<f>12.35</f>", ""},
      {"de2 suppressed keeps a fraction", tcDe2, 1, 15, 1, 1234.5, "<f>1234.50</f>", "", true},
      {"de2 suppressed whole", tcDe2, 1, 15, 1, 1234.0, "<f>1234</f>", "", true},
      {"de2 currency suppressed whole", tcDe2, 1, 15, 1, Currency(1234.0), "<f>1234</f>", "", true},
      {"de2 currency suppressed keeps a fraction", tcDe2, 1, 15, 1, Currency(1234.5), "<f>1234.50</f>", "", true},
      {"de2 zero required", tcDe2, 1, 15, 1, 0.0, "<f>0.00</f>", ""},
      {"de2 zero optional", tcDe2, 1, 15, 0, 0.0, "-", ""},
      {"de2 max grows by the separator", tcDe2, 1, 4, 1, 12.5, "<f>12.50</f>", ""},
      {"de2 too long", tcDe2, 1, 3, 1, 12.5, "<f>12.50</f>", "Tamanho maior que o máximo permitido [12.5]"},
      {"de2 padded to min", tcDe2, 5, 15, 1, 1.5, "<f>001.50</f>", ""},
      {"de3 comma", tcDe3, 1, 15, 1, 1.5, "<f>1,500</f>", "", false, ','},
      {"de2 separator beyond ASCII", tcDe2, 1, 15, 1, 1.5, QString::fromUtf8("<f>1\u00b750</f>"), "", false,
       '\xb7'},
      {"de2 currency separator beyond ASCII", tcDe2, 1, 15, 1, Currency(-2.5),
       QString::fromUtf8("<f>-2\u00b750</f>"), "", false, '\xb7'},
      {"de2 of 301 digits", tcDe2, 1, 400, 1, 1e300, "<f>" + kMil300 + "</f>", ""},
      {"de4", tcDe4, 1, 15, 1, Currency::FromRaw(12345), "<f>1.2345</f>", ""},
      {"de6 text with comma", tcDe6, 1, 15, 1, "2,5", "<f>2.500000</f>", ""},
      {"de10", tcDe10, 1, 15, 1, 0.1, "<f>0.1000000000</f>", ""},
      {"de2 not a number", tcDe2, 1, 15, 1, "abc", "<f>0.00</f>", "Conteúdo inválido [abc]"},
      {"de4 not a number optional", tcDe4, 1, 15, 0, "12x", "-", "Conteúdo inválido [12x]"},
      {"de1 has no rule", tcDe1, 0, 15, 0, 1.5, "<f></f>", ""},
      {"datusa has no rule", tcDatUSA, 0, 15, 0, kDia, "<f></f>", ""},
      {"dathorcfe has no rule", tcDatHorCFe, 0, 15, 0, kDiaHora, "<f></f>", ""},
      {"boolstr has no rule", tcBoolStr, 0, 15, 0, true, "<f></f>", ""},
      {"datbol has no rule", tcDatBol, 0, 15, 0, kDia, "<f></f>", ""},
      {"strorig optional empty", tcStrOrig, 1, 4, 0, "", "-", ""},
  };
  for (const FieldCase& c : cases) {
    TTestWriter w;
    w.Opcoes().SuprimirDecimais = c.suprimirDecimais;
    w.Opcoes().DecimalChar = QLatin1Char(c.decimalChar);
    TKitXmlNode* n = w.AddNode(c.tipo, " A01 ", " f ", c.min, c.max, c.ocorr, c.valor, "Campo");
    EXPECT_EQ(Xml(n), c.xml) << c.name;
    const QString& alert = c.alert;
    if (alert.isEmpty())
      EXPECT_TRUE(w.ListaDeAlertas.isEmpty()) << c.name << ": " << qPrintable(w.ListaDeAlertas.join('|'));
    else
      EXPECT_EQ(w.ListaDeAlertas, QStringList{Alerta("A01", "f", "Campo", alert)}) << c.name;
  }
}

// Without the text cleaning, tcStrOrig keeps its blanks (and is sized with them); tcStr is trimmed.
TEST(KitXmlWriter, OriginalTextKeepsItsBlanks)
{
  TTestWriter w;
  EXPECT_EQ(Xml(w.AddNode(tcStrOrig, "A01", "f", 1, 4, 1, "  ab  ", "Campo", false)), "<f>  ab  </f>");
  EXPECT_EQ(w.ListaDeAlertas,
            QStringList{Alerta("A01", "f", "Campo", "Tamanho maior que o máximo permitido [  ab  ]")});
  TTestWriter v;
  EXPECT_EQ(Xml(v.AddNode(tcStr, "A01", "f", 1, 4, 1, "  ab  ", "Campo", false)), "<f>ab</f>");
  EXPECT_TRUE(v.ListaDeAlertas.isEmpty());
}

// The field types in their ordinal order.
TEST(KitXmlWriter, FieldTypesInTheirOrder)
{
  const TKitTipoCampo ordem[] = {tcStr,    tcInt,    tcInt64,  tcDat,    tcDatHor,  tcEsp,       tcDe1,
                                 tcDe2,    tcDe3,    tcDe4,    tcDe5,    tcDe6,     tcDe7,       tcDe8,
                                 tcDe10,   tcHor,    tcDatCFe, tcHorCFe, tcDatVcto, tcDatHorCFe, tcBool,
                                 tcStrOrig, tcNumStr, tcDatUSA, tcBoolStr, tcDatBol};
  for (int i = 0; i < int(std::size(ordem)); ++i)
    EXPECT_EQ(int(ordem[i]), i);
}

TEST(KitXmlWriter, AlertTemplateAndValidationOnly)
{
  TTestWriter w;
  w.Opcoes().FormatoAlerta = "[%ID%|%TAG%|%DESCRICAO%|%MSG%|%TAG%|%TAGNIVEL%|%OUTRO%]";
  w.wAlerta("B02", "cUF", "  UF  ", "falhou");
  w.wAlerta("B02", "cUF", "UF", "   "); // a blank message adds nothing
  EXPECT_EQ(w.ListaDeAlertas, QStringList{"[B02|cUF|UF|falhou|cUF||%OUTRO%]"});

  TTestWriter v;
  v.Opcoes().SomenteValidar = true;
  EXPECT_EQ(v.AddNode(tcStr, "A", "a", 3, 5, 1, "abcdefg"), nullptr);
  EXPECT_EQ(v.AddNode(tcStr, "A", "a", 3, 5, 1, "abc"), nullptr);
  EXPECT_EQ(v.ListaDeAlertas.size(), 1);
}

// Each placeholder is filled in its turn, %TAG%, %ID%, %MSG%, %DESCRICAO%: a value holding the next
// placeholder is filled too, one holding an earlier one is not.
TEST(KitXmlWriter, AlertPlaceholdersAreFilledInTheirOrder)
{
  TTestWriter w;
  w.Opcoes().FormatoAlerta = "%TAG%";
  w.wAlerta("%MSG%", "%ID%", "d", "%DESCRICAO% m");
  w.Opcoes().FormatoAlerta = "%DESCRICAO%";
  w.wAlerta("i", "t", "%TAG%", "m");
  EXPECT_EQ(w.ListaDeAlertas, (QStringList{"d m", "%TAG%"}));
}

namespace {
// The slot of a virtual operation: under the Itanium C++ ABI a pointer to a virtual member holds its byte
// offset in the table plus one.
template <class M>
ptrdiff_t Slot(M m)
{
  struct {
    uintptr_t ptr;
    ptrdiff_t adj;
  } r;
  static_assert(sizeof(m) == sizeof(r));
  std::memcpy(&r, &m, sizeof r);
  EXPECT_EQ(r.ptr & 1, 1u) << "not virtual";
  return ptrdiff_t(r.ptr - 1);
}
class TSlots : public TTestWriter {
public:
  static std::vector<ptrdiff_t> Ordem()
  {
    return {Slot(&TSlots::CreateElement), Slot(&TSlots::AddNode), Slot(&TSlots::CreateOptions),
            Slot(&TSlots::GerarXml), Slot(&TSlots::ObterNomeArquivo)};
  }
};
} // namespace

TEST(KitXmlWriter, VirtualOperationsInTheirSlotOrder)
{
  const std::vector<ptrdiff_t> lugares = TSlots::Ordem();
  for (size_t i = 1; i < lugares.size(); ++i)
    EXPECT_EQ(lugares[i], lugares[i - 1] + ptrdiff_t(sizeof(void*))) << i;
}

TEST(KitXmlWriter, AttributeAndPrefix)
{
  TTestWriter w;
  EXPECT_EQ(Xml(w.AddNode(tcStr, "H01", "det", 1, 60, 1, "x", "", true, " nItem = \"1\" ")),
            "<det nItem=\"1\">x</det>");
  EXPECT_EQ(Xml(w.AddNode(tcStr, "H01", "a", 1, 60, 1, "x", "", true, "b=\"c=d\"")), "<a b=\"c=d\">x</a>");
  EXPECT_THROW(w.AddNode(tcStr, "H01", "a", 1, 60, 1, "x", "", true, "b c=1"), EKitXmlException);
  // The namespace given is declared on the element, under the default prefix too.
  EXPECT_EQ(Xml(w.CreateElement("x", "urn:a")), "<x xmlns=\"urn:a\"></x>");
  EXPECT_EQ(Xml(w.CreateElement("x", "urn:a", "p")), "<p:x xmlns:p=\"urn:a\"></p:x>");
  w.PrefixoPadrao = "ns";
  EXPECT_EQ(w.CreateElement("x")->Name(), "ns:x");
  EXPECT_EQ(Xml(w.CreateElement("x", "urn:a")), "<ns:x xmlns=\"urn:a\"></ns:x>");
}

TEST(KitXmlWriter, TextCleaning)
{
  TTestWriter w;
  const QString texto = QString::fromUtf8("  Ação  com   espaços\r\nlinha\rfim  ");
  EXPECT_EQ(Xml(w.AddNode(tcStr, "A", "t", 1, 200, 1, texto)), "<t>Acao com espacos;linha;fim</t>");
  EXPECT_EQ(Xml(w.AddNode(tcStr, "A", "t", 1, 200, 1, texto, "", false)),
            QString::fromUtf8("<t>Ação  com   espaços&#13;\nlinha&#13;fim</t>"));
  w.Opcoes().RetirarAcentos = false;
  w.Opcoes().RetirarEspacos = false;
  w.Opcoes().QuebraLinha = "\n";
  EXPECT_EQ(w.LimparTextoXml(texto), QString::fromUtf8("Ação  com   espaços\nlinha\nfim"));
  w.Opcoes().QuebraLinha = " | ";
  EXPECT_EQ(w.LimparTextoXml("a\nb"), "a | b");
  // A text of blanks and line breaks only keeps its breaks as they are, and the trim leaves nothing.
  w.Opcoes().QuebraLinha = ";";
  for (const char* branco : {"\n", " \r\n ", "\r"}) EXPECT_EQ(w.LimparTextoXml(branco), "") << branco;
}

TEST(KitXmlWriter, TextCleaningDropsCharactersXmlDoesNotAllow)
{
  TTestWriter w;
  const QString nome = QString("Jos") + QChar(0x01) + "e" + QChar(0x1B) + " da" + QChar(0x0C) + " Silva";
  TKitXmlNode* root = w.Document().CreateElement("dest");
  w.Document().SetRoot(root);
  root->AppendChild(w.AddNode(tcStr, "E04", "xNome", 2, 60, 1, nome));
  EXPECT_EQ(w.LimparTextoXml(nome), "Jose da Silva");
  TKitXmlDocument back;
  ASSERT_NO_THROW(back.LoadFromXml(w.Document().Xml()));
  EXPECT_EQ(back.Root()->Find("xNome")->Content(), "Jose da Silva");
}

TEST(KitXmlWriter, TextCleaningKeepsTextsWithinLatin1)
{
  // The layout's text type: printable characters of U+0020..U+00FF, no blank at either end.
  const QRegularExpression textoDoLeiaute(QString::fromUtf8("^(?:[!-\u00FF][ -\u00FF]*[!-\u00FF]|[!-\u00FF])$"));
  struct Case {
    const char* entrada;
    const char* semAcentos;
    const char* comAcentos;
  };
  const Case cases[] = {
      {"Café – 200g™", "Cafe - 200gTM", "Café - 200gTM"},
      {"“Pão” de ‘queijo’", "\"Pao\" de 'queijo'", "\"Pão\" de 'queijo'"},
      {"a—b‒c−d", "a-b-c-d", "a-b-c-d"},
      {"Preço\t10 €", "Preco 10 EUR", "Preço 10 EUR"},
      {"Mais…\u2009fim", "Mais... fim", "Mais... fim"},
      {"Łódź Ōsaka œuvre", "Lodz Osaka oeuvre", "Lódz Osaka oeuvre"},
      {"ﬁno ½", "fino ½", "fino ½"},
      {"emoji 😀 ok ✓", "emoji ok", "emoji ok"},
  };
  for (const auto& c : cases) {
    TTestWriter w;
    w.Opcoes().RetirarAcentos = true;
    const QString limpo = w.LimparTextoXml(QString::fromUtf8(c.entrada));
    EXPECT_EQ(limpo, QString::fromUtf8(c.semAcentos)) << c.entrada;
    EXPECT_TRUE(textoDoLeiaute.match(limpo).hasMatch()) << c.entrada;
    w.Opcoes().RetirarAcentos = false;
    const QString comAcentos = w.LimparTextoXml(QString::fromUtf8(c.entrada));
    EXPECT_EQ(comAcentos, QString::fromUtf8(c.comAcentos)) << c.entrada;
    EXPECT_TRUE(textoDoLeiaute.match(comAcentos).hasMatch()) << c.entrada;
  }
}

TEST(KitXmlWriter, TextSizeIsCheckedOnTheCleanedText)
{
  TTestWriter w;
  // Blanks that cleaning collapses do not count; a sign that becomes two letters does.
  EXPECT_EQ(Xml(w.AddNode(tcStr, "A", "t", 1, 3, 1, "a    b")), "<t>a b</t>");
  EXPECT_TRUE(w.ListaDeAlertas.isEmpty()) << qPrintable(w.ListaDeAlertas.join('|'));
  EXPECT_EQ(Xml(w.AddNode(tcStr, "A", "t", 1, 2, 1, QString::fromUtf8("x™"))), "<t>xTM</t>");
  EXPECT_EQ(w.ListaDeAlertas,
            QStringList{Alerta("A", "t", "", QString::fromUtf8("Tamanho maior que o máximo permitido [x™]"))});
  // A text of characters without plain form is empty: left out when optional, reported when required.
  w.ListaDeAlertas.clear();
  EXPECT_EQ(Xml(w.AddNode(tcStr, "A", "t", 1, 60, 0, QString::fromUtf8("😀"))), "-");
  EXPECT_EQ(Xml(w.AddNode(tcStr, "A", "t", 1, 60, 1, QString::fromUtf8("😀"))), "<t></t>");
  EXPECT_EQ(w.ListaDeAlertas, QStringList{Alerta("A", "t", "", "Nenhum valor informado")});
}

TEST(KitXmlWriter, CnpjOrCpf)
{
  {
    TTestWriter w;
    EXPECT_EQ(Xml(w.AddNodeCNPJCPF("C02", "C02a", "111.444.777-35")), "<CPF>11144477735</CPF>");
    EXPECT_TRUE(w.ListaDeAlertas.isEmpty());
  }
  {
    TTestWriter w;
    EXPECT_EQ(Xml(w.AddNodeCNPJCPF("C02", "C02a", "11.222.333/0001-81")), "<CNPJ>11222333000181</CNPJ>");
    EXPECT_EQ(Xml(w.AddNodeCNPJCPF("C02", "C02a", "12.ABC.345/01DE-35")), "<CNPJ>12ABC34501DE35</CNPJ>");
    EXPECT_TRUE(w.ListaDeAlertas.isEmpty());
  }
  {
    TTestWriter w; // 13 digits, padded: a CNPJ with a leading zero, the check alert, no length alert
    EXPECT_EQ(Xml(w.AddNodeCNPJCPF("C02", "C02a", "1234567890123")), "<CNPJ>01234567890123</CNPJ>");
    EXPECT_EQ(w.ListaDeAlertas, QStringList{Alerta("C02", "CNPJ", "CNPJ", "Conteúdo inválido")});
  }
  {
    TTestWriter w; // the same without padding: the length alert too
    EXPECT_EQ(Xml(w.AddNodeCNPJCPF("C02", "C02a", "1234567890123", true, false)),
              "<CNPJ>1234567890123</CNPJ>");
    EXPECT_EQ(w.ListaDeAlertas,
              (QStringList{Alerta("C02", "CNPJ", "CNPJ", "Conteúdo inválido"),
                           Alerta("C02-C02a", "CNPJ-CPF", "CNPJ/CPF", "Conteúdo inválido")}));
  }
  {
    TTestWriter w; // a short CPF is padded and fails its check
    EXPECT_EQ(Xml(w.AddNodeCNPJCPF("C02", "C02a", "123")), "<CPF>00000000123</CPF>");
    EXPECT_EQ(w.ListaDeAlertas, QStringList{Alerta("C02a", "CPF", "CPF", "Conteúdo inválido")});
  }
  {
    TTestWriter w; // a CPF typed without its leading zero is checked padded: no alert
    EXPECT_EQ(Xml(w.AddNodeCNPJCPF("C02", "C02a", "1234567890")), "<CPF>01234567890</CPF>");
    EXPECT_TRUE(w.ListaDeAlertas.isEmpty()) << qPrintable(w.ListaDeAlertas.join('|'));
  }
  {
    TTestWriter w; // empty and optional: nothing
    EXPECT_EQ(Xml(w.AddNodeCNPJCPF("C02", "C02a", "", false)), "-");
    EXPECT_TRUE(w.ListaDeAlertas.isEmpty());
  }
  {
    TTestWriter w; // a short CPF without padding: written as it is, its check and the length alert
    EXPECT_EQ(Xml(w.AddNodeCNPJCPF("C02", "C02a", "123", true, false)), "<CPF>123</CPF>");
    EXPECT_EQ(w.ListaDeAlertas, (QStringList{Alerta("C02a", "CPF", "CPF", "Conteúdo inválido"),
                                             Alerta("C02-C02a", "CNPJ-CPF", "CNPJ/CPF", "Conteúdo inválido")}));
  }
  {
    TTestWriter w; // optional with a number: padded all the same, so no length alert
    EXPECT_EQ(Xml(w.AddNodeCNPJCPF("C02", "C02a", "1234567890123", false)), "<CNPJ>01234567890123</CNPJ>");
    EXPECT_EQ(w.ListaDeAlertas, QStringList{Alerta("C02", "CNPJ", "CNPJ", "Conteúdo inválido")});
  }
}

TEST(KitXmlWriter, CnpjOfAPartyThatMayBeForeign)
{
  {
    TTestWriter w;
    EXPECT_EQ(Xml(w.AddNodeCNPJ("C02", "", 1058, true)), "<CNPJ></CNPJ>");
    EXPECT_EQ(w.ListaDeAlertas, (QStringList{Alerta("C02", "CNPJ", "CNPJ(MF)", "Nenhum valor informado"),
                                             Alerta("C02", "CNPJ", "CNPJ(MF)", "Conteúdo inválido")}));
  }
  {
    TTestWriter w;
    EXPECT_EQ(Xml(w.AddNodeCNPJ("C02", "12.abc.345/01de-35", 1058, true)), "<CNPJ>12ABC34501DE35</CNPJ>");
    EXPECT_TRUE(w.ListaDeAlertas.isEmpty());
  }
  {
    TTestWriter w; // optional and empty: nothing written, yet the check still speaks
    EXPECT_EQ(Xml(w.AddNodeCNPJ("C02", "", 1058, false)), "-");
    EXPECT_EQ(w.ListaDeAlertas, QStringList{Alerta("C02", "CNPJ", "CNPJ(MF)", "Conteúdo inválido")});
  }
  // A Brazilian CNPJ is exactly 14 characters: one more or one less is a size alert, then the check.
  const struct {
    const char* cnpj;
    const char* tamanho;
  } foraDoTamanho[] = {{"112223330001810", "Tamanho maior que o máximo permitido [112223330001810]"},
                       {"1122233300018", "Tamanho menor que o mínimo permitido [1122233300018]"}};
  for (const auto& c : foraDoTamanho) {
    TTestWriter w;
    EXPECT_EQ(Xml(w.AddNodeCNPJ("C02", c.cnpj, 1058, true)), QStringLiteral("<CNPJ>%1</CNPJ>").arg(c.cnpj));
    EXPECT_EQ(w.ListaDeAlertas, (QStringList{Alerta("C02", "CNPJ", "CNPJ(MF)", QString::fromUtf8(c.tamanho)),
                                             Alerta("C02", "CNPJ", "CNPJ(MF)", "Conteúdo inválido")}))
        << c.cnpj;
  }
  {
    TTestWriter w;
    EXPECT_EQ(Xml(w.AddNodeCNPJ("C02", "12345", 1600, true)), "<CNPJ></CNPJ>");
    EXPECT_TRUE(w.ListaDeAlertas.isEmpty());
  }
}

TEST(KitXmlWriter, NamesInLatin1AreCleanedAsTextsWithLineBreaks)
{
  // A text of blanks and Latin-1 letters takes a short road; the same text with a line break the general
  // one. Both give the same result under every option.
  const char* textos[] = {"Café torrado número 1", "  São   João  ", "Ã", " ", "", "a  b", "ÀÉÎÕÜ çñ ÿ", "x ",
                          "Rua À"};
  for (bool acentos : {true, false})
    for (bool espacos : {true, false})
      for (const char* t : textos) {
        SCOPED_TRACE(std::string(t) + (acentos ? " acentos" : "") + (espacos ? " espacos" : ""));
        TTestWriter w;
        w.Opcoes().RetirarAcentos = acentos;
        w.Opcoes().RetirarEspacos = espacos;
        w.Opcoes().QuebraLinha = QStringLiteral("|");
        const QString texto = QString::fromUtf8(t);
        const QString geral = w.LimparTextoXml(texto + QStringLiteral("\nz"));
        const QString curto = w.LimparTextoXml(texto);
        // The general road trims and collapses before the break becomes "|": compare up to it.
        const qsizetype barra = geral.lastIndexOf(QLatin1Char('|'));
        ASSERT_GE(barra, 0);
        EXPECT_EQ(curto, geral.left(barra).trimmed()) << curto.toStdString() << " / " << geral.toStdString();
      }
}

TEST(KitXmlWriter, CurrencyDecimalsAreTheDoublesText)
{
  // A currency value is written from its exact digits; the text is the one its double gives.
  const char* valores[] = {"0",        "0.005",     "-0.005",         "0.0049",          "-0.0049",
                           "1.9999",   "-1.9995",   "1234567.8950",   "99999999999.9999", "-99999999999.9999",
                           "0.0001",   "10.2500",   "-0.0001",        "2.0005",          "123456789012.3456"};
  const TKitTipoCampo tipos[] = {tcDe2, tcDe3, tcDe4, tcDe6, tcDe10};
  for (const char* v : valores) {
    Currency c;
    ASSERT_TRUE(Currency::TryParse(QString::fromLatin1(v), c)) << v;
    for (TKitTipoCampo t : tipos)
      // Required and optional, with room for the text and without (an optional zero still breaks the size).
      for (int16_t ocorr : {int16_t(1), int16_t(0)})
        for (int16_t max : {int16_t(30), int16_t(2)}) {
          SCOPED_TRACE(std::string(v) + " " + std::to_string(int(t)) + " " + std::to_string(ocorr) + " " +
                       std::to_string(max));
          TTestWriter moeda, real;
          const QString a = Xml(moeda.AddNode(t, "A", "v", 0, max, ocorr, bv::Value(c)));
          const QString b = Xml(real.AddNode(t, "A", "v", 0, max, ocorr, bv::Value(c.ToDouble())));
          EXPECT_EQ(a, b);
          // The same alerts; the value in brackets is the one given, in its own type's text.
          auto semValor = [](QStringList l) {
            for (QString& x : l) x = x.section(QStringLiteral(" ["), 0, 0);
            return l;
          };
          EXPECT_EQ(semValor(moeda.ListaDeAlertas), semValor(real.ListaDeAlertas));
        }
  }
}

// The decimal types each with their count of decimals, the sizes and emptiness rules at their edges, and the
// options as a new writer holds them.
TEST(KitXmlWriter, DecimalCountsSizeEdgesAndDefaults)
{
  const FieldCase cases[] = {
      {"de5", tcDe5, 1, 15, 1, 1.5, "<f>1.50000</f>", ""},
      {"de7", tcDe7, 1, 15, 1, 1.5, "<f>1.5000000</f>", ""},
      {"de8", tcDe8, 1, 15, 1, 1.5, "<f>1.50000000</f>", ""},
      {"de3", tcDe3, 1, 15, 1, 1.5, "<f>1.500</f>", ""},
      // A number that does not convert is "0.00" whatever the decimals and the separator.
      {"de4 not a number with comma", tcDe4, 1, 15, 1, "abc", "<f>0.00</f>", "Conteúdo inválido [abc]", false,
       ','},
      // Without the separator the limits do not grow.
      {"de2 suppressed, max stays", tcDe2, 1, 4, 1, 12.5, "<f>12.50</f>",
       "Tamanho maior que o máximo permitido [12.5]", true},
      {"de2 suppressed, min stays", tcDe2, 4, 15, 1, 12.0, "<f>0012</f>", "", true},
      // Empty before it is filled: a required empty number text is an empty element.
      {"numstr required empty", tcNumStr, 4, 9, 1, "", "<f></f>", "Nenhum valor informado"},
      // The size rule replaces the missing value's message, with no value in brackets.
      {"dat zero required too long", tcDat, 1, 8, 1, TDateTime(0), "<f></f>",
       "Tamanho maior que o máximo permitido"},
      {"dathor zero required", tcDatHor, 19, 19, 1, TDateTime(0), "<f></f>", "Nenhum valor informado"},
      // Below the minimum too: the missing value's message stays.
      {"dat zero required below min", tcDat, 12, 12, 1, TDateTime(0), "<f></f>", "Nenhum valor informado"},
      // Occurrences above one: an empty value is left out, a value written.
      {"str empty, more than one", tcStr, 1, 60, 2, "", "-", ""},
      {"str more than one", tcStr, 1, 60, 2, "abc", "<f>abc</f>", ""},
  };
  for (const FieldCase& c : cases) {
    TTestWriter w;
    w.Opcoes().SuprimirDecimais = c.suprimirDecimais;
    w.Opcoes().DecimalChar = QLatin1Char(c.decimalChar);
    EXPECT_EQ(Xml(w.AddNode(c.tipo, " A01 ", " f ", c.min, c.max, c.ocorr, c.valor, "Campo")), c.xml) << c.name;
    const QStringList esperado = c.alert.isEmpty() ? QStringList() : QStringList{Alerta("A01", "f", "Campo", c.alert)};
    EXPECT_EQ(w.ListaDeAlertas, esperado) << c.name;
  }

  // tcStrOrig keeps its blanks, which count in its size; tcStr trims them.
  TTestWriter w;
  EXPECT_EQ(Xml(w.AddNode(tcStrOrig, "A", "t", 1, 4, 1, "  ab  ", "", false)), "<t>  ab  </t>");
  EXPECT_EQ(w.ListaDeAlertas, QStringList{Alerta("A", "t", "", "Tamanho maior que o máximo permitido [  ab  ]")});
  w.ListaDeAlertas.clear();
  EXPECT_EQ(Xml(w.AddNode(tcStr, "A", "t", 1, 4, 1, "  ab  ", "", false)), "<t>ab</t>");
  EXPECT_TRUE(w.ListaDeAlertas.isEmpty()) << qPrintable(w.ListaDeAlertas.join('|'));
  // A required empty value gets an element with no content and no attribute.
  EXPECT_EQ(Xml(w.AddNode(tcStr, "A", "det", 0, 60, 1, "", "", true, "nItem=\"1\"")), "<det></det>");
  // A required CNPJ with no number is padded to zeros and fails its check.
  EXPECT_EQ(Xml(w.AddNodeCNPJCPF("C02", "C02a", "")), "<CNPJ>00000000000000</CNPJ>");
  EXPECT_EQ(w.ListaDeAlertas, QStringList{Alerta("C02", "CNPJ", "CNPJ", "Conteúdo inválido")});

  TTestWriter nova;
  const TKitXmlWriterOptions& o = nova.Opcoes();
  EXPECT_EQ(o.DecimalChar, QLatin1Char('.'));
  EXPECT_EQ(QList<bool>({o.SomenteValidar, o.RetirarEspacos, o.RetirarAcentos, o.IdentarXML, o.SuprimirDecimais}),
            QList<bool>({false, true, true, false, false}));
  EXPECT_EQ(o.FormatoAlerta, "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
  EXPECT_EQ(o.QuebraLinha, ";");
}

} // namespace test_KitXmlWriter
