#include "TestWriter.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/xml/KitExceptions.h"
#include "fiscal/nfe/model/pcnLeitor.h"

#include <QBuffer>
#include <cmath>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace test_Leitor {

using namespace kit;

namespace {
const char kDoc[] = "<NFe><infNFe Id=\"NFe1\" versao='4.00'>"
                    "<det nItem=\"1\"><prod><xProd>Caf&#233; &amp; P&atilde;o &lt;1&gt; &foo; &#x41;</xProd>"
                    "<vProd>12.50</vProd><qCom>1.234,56</qCom></prod></det>"
                    "<det nItem=\"2\"><prod><xProd>Leite</xProd><vProd>3.00</vProd></prod></det>"
                    "<total><vNF>15.50</vNF></total><cUF>-15</cUF>"
                    "<dhEmi>2024-03-05T14:07:09-03:00</dhEmi><dEmi>2024-03-05</dEmi><hSai>14:07:09</hSai>"
                    "<dV>05/03/2024 10:11:12</dV></infNFe></NFe>";
}

TEST(Leitor, FieldsByTypeIgnoringLetterCase)
{
  TLeitor l;
  l.Arquivo = kDoc;
  l.Grupo = kDoc;
  EXPECT_EQ(l.rCampo(tcStr, "xprod").ToString(), QString::fromUtf8("Café & Pão <1> &foo; A"));
  EXPECT_EQ(l.rCampo(tcEsp, "xProd").ToString(), "Caf&#233; &amp; P&atilde;o &lt;1&gt; &foo; &#x41;");
  EXPECT_DOUBLE_EQ(l.rCampo(tcDe2, "vProd").ToDouble(), 12.5);
  EXPECT_DOUBLE_EQ(l.rCampo(tcDe2, "qCom").ToDouble(), 1234.56);
  EXPECT_EQ(l.rCampo(tcInt, "cUF").ToInt32(), 15);
  EXPECT_EQ(l.rCampo(tcInt, "nada").ToInt32(), 0);
  EXPECT_DOUBLE_EQ(l.rCampo(tcDe2, " vProd ").ToDouble(), 12.5) << "the tag name trimmed";
  EXPECT_DOUBLE_EQ(l.rCampo(tcDatHor, "dhEmi").ToDateTime(),
                   bv::EncodeDate(2024, 3, 5) + bv::EncodeTime(14, 7, 9));
  EXPECT_DOUBLE_EQ(l.rCampo(tcDat, "dEmi").ToDateTime(), double(bv::EncodeDate(2024, 3, 5)));
  EXPECT_DOUBLE_EQ(l.rCampo(tcHor, "hSai").ToDateTime(), double(bv::EncodeTime(14, 7, 9)));
  EXPECT_DOUBLE_EQ(l.rCampo(tcDatHor, "dV").ToDateTime(),
                   bv::EncodeDate(2024, 3, 5) + bv::EncodeTime(10, 11, 12));
  EXPECT_DOUBLE_EQ(l.rCampo(tcDat, "nada").ToDateTime(), 0);
  // A field after the stop tag is absent.
  EXPECT_EQ(l.rCampo(tcStr, "cUF", "total").ToString(), "");
  EXPECT_EQ(l.rCampo(tcStr, "cUF", " TOTAL ").ToString(), "") << "the stop tag found in any letter case";
  EXPECT_EQ(l.rCampo(tcStr, "cUF", "infAdic").ToString(), "-15") << "an absent stop tag does not stop";
  // A stop tag that is absent as a plain start tag does not stop.
  EXPECT_EQ(l.rCampo(tcStr, "vNF", "det").ToString(), "15.50");
  EXPECT_EQ(l.rCampo(tcStr, "xProd", "total").ToString().left(3), "Caf");
  // A start tag with attributes: the content after its ">".
  TLeitor a;
  a.Grupo = "<x><det nItem=\"1\">abc</det></x>";
  EXPECT_EQ(a.rCampo(tcStr, "det").ToString(), "abc");
  // ... even when the text holds a ">" of its own.
  a.Grupo = "<x><det nItem=\"1\">a>b</det></x>";
  EXPECT_EQ(a.rCampo(tcStr, "det").ToString(), "a>b");
  // Attributes after another blank: the content after the last ">" before the end tag.
  a.Grupo = "<x><det\tnItem=\"1\">abc</det></x>";
  EXPECT_EQ(a.rCampo(tcStr, "det").ToString(), "abc");
  // The content loses its blanks on both sides, whatever the type; inner blanks stay.
  a.Grupo = "<x><t> \t x  y \r\n</t><det nItem=\"1\">  z </det></x>";
  EXPECT_EQ(a.rCampo(tcStr, "t").ToString(), "x  y");
  EXPECT_EQ(a.rCampo(tcEsp, "t").ToString(), "x  y");
  EXPECT_EQ(a.rCampo(tcStr, "det").ToString(), "z");
  try {
    l.rCampo(tcBool, "vProd");
    FAIL();
  } catch (const EKitException& e) {
    EXPECT_EQ(e.Message(), "Tag <VPROD> com conteúdo inválido. 12.50");
  }
  EXPECT_THROW(l.rCampo(tcDat, "xProd"), bv::EConvertError);
}

// The document number of a party: its CNPJ, or its CPF when the CNPJ is blank; a stop tag bounds both.
TEST(Leitor, TheDocumentNumberIsTheCnpjOrElseTheCpf)
{
  const struct {
    const char* grupo;
    const char* parada;
    const char* numero;
  } casos[] = {
      {"<emit><CNPJ>11222333000181</CNPJ><CPF>12345678909</CPF></emit>", "", "11222333000181"},
      {"<dest><CNPJ> </CNPJ><CPF>12345678909</CPF></dest>", "", "12345678909"},
      {"<dest><CPF>12345678909</CPF></dest>", "", "12345678909"},
      {"<emit><xNome>A</xNome></emit><dest><CNPJ>11222333000181</CNPJ><CPF>1</CPF></dest>", "dest", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.grupo);
    TLeitor l;
    l.Grupo = QString::fromLatin1(c.grupo);
    EXPECT_EQ(l.rCampoCNPJCPF(QString::fromLatin1(c.parada)), QString::fromLatin1(c.numero));
  }
}

// Each remaining field type on one field: its value, 0 for an empty content, or the conversion error.
TEST(Leitor, EveryDateTimeAndNumberType)
{
  const double dia = bv::EncodeDate(2024, 3, 5);
  const double hora = bv::EncodeTime(14, 7, 9);
  const struct {
    TKitTipoCampo tipo;
    const char* conteudo;
    double valor; // NaN: a conversion error
  } casos[] = {
      {tcDatCFe, "20240305", dia},
      {tcHorCFe, "140709", hora},
      {tcDatHorCFe, "20240305140709", dia + hora},
      {tcDatVcto, "05/03/2024", dia},
      {tcDatBol, "05032024", dia},
      {tcDatHor, "05/03/202414:07:09", dia + hora}, // the time right after the date
      {tcDatHor, "05/03/2024T14:07:09", dia + hora},
      {tcDatHor, "2024-03-05T14:07:xx", dia + bv::EncodeTime(14, 7, 0)},
      {tcDatHor, "2024-03-05T25:07:09", NAN},
      {tcDatHor, "2024-03-05", NAN}, // a date-time without its time
      {tcDatHor, "05/03/2024", NAN},
      {tcHor, "14:61:00", NAN},
      {tcHor, "14:07:xx", NAN}, // only a date-time's seconds read as 0 when they are no number
      {tcDatBol, "31022024", NAN},
      {tcDatCFe, "", 0},
      {tcDatVcto, "", 0},
      {tcDatHor, "", 0},
      {tcHor, "", 0},
      {tcHorCFe, "", 0},
      {tcDatHorCFe, "", 0},
      {tcDatBol, "", 0},
      {tcDe10, "0,1234567891", 0.1234567891},
      {tcDe3, "1.234.567,891", 1234567.891},
      {tcDe4, "x", 0},
      {tcDe4, "", 0},
      {tcInt64, "R$ 12.345.678.901", 12345678901.0},
      {tcInt64, "", 0},
      {tcInt, "99999999999", 0}, // too large for 32 bits
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << int(c.tipo) << " " << c.conteudo);
    TLeitor l;
    l.Grupo = QStringLiteral("<a><v>%1</v></a>").arg(QString::fromLatin1(c.conteudo));
    if (std::isnan(c.valor)) {
      EXPECT_THROW(l.rCampo(c.tipo, "v"), bv::EConvertError);
      continue;
    }
    const bv::Value v = l.rCampo(c.tipo, "v");
    if (c.tipo == tcInt64)
      EXPECT_EQ(v.ToInt64(), int64_t(c.valor));
    else if (c.tipo == tcInt)
      EXPECT_EQ(v.ToInt32(), int32_t(c.valor));
    else if (c.tipo >= tcDe1 && c.tipo <= tcDe10)
      EXPECT_NEAR(v.ToDouble(), c.valor, 1e-12);
    else
      EXPECT_NEAR(double(v.ToDateTime()), c.valor, 1e-9);
  }
  // The types the reader does not read fail whatever the content, an empty one too.
  for (TKitTipoCampo t : {tcBool, tcStrOrig, tcNumStr, tcDatUSA, tcBoolStr}) {
    TLeitor l;
    l.Grupo = "<a><v>1</v></a>";
    try {
      l.rCampo(t, "v");
      ADD_FAILURE() << int(t);
    } catch (const EKitException& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8("Tag <V> com conteúdo inválido. 1")) << int(t);
    }
    EXPECT_THROW(l.rCampo(t, "nada"), EKitException) << int(t);
  }
}

TEST(Leitor, IntegerStringDecimals)
{
  TLeitor l;
  l.FloatIsIntString = true;
  l.Grupo = "<a>1250</a><b>5</b><c>1,5</c>";
  EXPECT_DOUBLE_EQ(l.rCampo(tcDe2, "a").ToDouble(), 12.5);
  EXPECT_DOUBLE_EQ(l.rCampo(tcDe2, "b").ToDouble(), 0.05);
  EXPECT_THROW(l.rCampo(tcDe2, "c"), bv::EConvertError);
  // An absent field is 0, not an error.
  EXPECT_DOUBLE_EQ(l.rCampo(tcDe2, "nada").ToDouble(), 0);
  // Each type its own number of implied decimals.
  const std::pair<TKitTipoCampo, double> tipos[] = {{tcDe1, 125.0},    {tcDe3, 1.25},      {tcDe4, 0.125},
                                                    {tcDe5, 0.0125},   {tcDe6, 0.00125},   {tcDe7, 0.000125},
                                                    {tcDe8, 0.0000125}, {tcDe10, 0.000000125}};
  for (const auto& [tipo, valor] : tipos)
    EXPECT_NEAR(l.rCampo(tipo, "a").ToDouble(), valor, 1e-15) << int(tipo);
}

TEST(Leitor, GroupsLevelsAndStack)
{
  TLeitor l;
  l.Arquivo = kDoc;
  EXPECT_EQ(l.rExtrai(1, "infnfe"), ""); // letter case matters
  EXPECT_EQ(l.rExtrai(1, "infNFe").left(24), "<infNFe Id=\"NFe1\" versao");
  EXPECT_EQ(l.rExtrai(1, " infNFe ").left(24), "<infNFe Id=\"NFe1\" versao") << "the tag name trimmed";
  const QString det2 = l.rExtrai(2, "det", "", 2);
  EXPECT_EQ(det2, "<det nItem=\"2\"><prod><xProd>Leite</xProd><vProd>3.00</vProd></prod></det>");
  EXPECT_EQ(l.Grupo, det2);
  EXPECT_EQ(l.rCampo(tcStr, "xProd").ToString(), "Leite");
  // An end tag of its own: from the start tag to the end of that end tag.
  EXPECT_EQ(l.rExtrai(2, "det", "prod"),
            "<det nItem=\"1\"><prod><xProd>Caf&#233; &amp; P&atilde;o &lt;1&gt; &foo; &#x41;</xProd>"
            "<vProd>12.50</vProd><qCom>1.234,56</qCom></prod>");
  const QString level1 = l.Niveis()[1];
  EXPECT_EQ(l.rExtrai(1, "nada"), "");
  EXPECT_EQ(l.Niveis()[1], level1);
  EXPECT_EQ(l.Grupo, "") << "an absent group clears the current one";
  // A group of the same name in other letters, before it, is another element: each start-tag form.
  const struct {
    const char* doc;
    const char* grupo;
  } caixas[] = {{"<a><DET>x</DET><det>y</det></a>", "<det>y</det>"},
                {"<a><DET n=\"1\">x</DET><det n=\"2\">y</det></a>", "<det n=\"2\">y</det>"},
                {"<a><DET:x>1</DET:x><det:x>2</det:x></a>", "<det:x>2</det:"}};
  for (const auto& c : caixas) {
    TLeitor k;
    k.Arquivo = QString::fromLatin1(c.doc);
    EXPECT_EQ(k.rExtrai(1, "det"), QString::fromLatin1(c.grupo)) << c.doc;
  }
  // A prefixed name: the start tag "<soap:" and, with no plain end tag, the end tag up to "</soap:".
  TLeitor ns;
  ns.Arquivo = "<x><soap:Body><a>1</a></soap:Body></x>";
  EXPECT_EQ(ns.rExtrai(1, "soap"), "<soap:Body><a>1</a></soap:");
  EXPECT_EQ(ns.Niveis()[1], ns.Grupo);

  l.Grupo = "g1";
  l.GroupStore();
  l.Grupo = "g2";
  l.GroupRestore(false);
  EXPECT_EQ(l.Grupo, "g1");
  l.Grupo = "g3";
  l.GroupRestore();
  EXPECT_EQ(l.Grupo, "g1");
  l.GroupRestore();
  EXPECT_EQ(l.Grupo, QString(kDoc)); // an empty stack gives the whole document
}

// Each level is cut out of the level above it, down to level 10; plain start tags are found, the end-tag name
// is trimmed, and a group without its end tag loses the blanks on its right.
TEST(Leitor, EachLevelIsCutFromTheOneAbove)
{
  TLeitor l;
  l.Arquivo = "<r><c>0</c><b><c>1</c></b></r>";
  EXPECT_EQ(l.rExtrai(1, "b", " b "), "<b><c>1</c></b>");
  EXPECT_EQ(l.rExtrai(2, "c"), "<c>1</c>");
  EXPECT_EQ(l.Grupo, "<c>1</c>");

  TLeitor fundo;
  QString doc = "v";
  for (int n = 10; n >= 1; --n)
    doc = QStringLiteral("<x%1>%2</x%1>").arg(n).arg(doc);
  fundo.Arquivo = doc;
  for (int n = 1; n <= 10; ++n)
    ASSERT_FALSE(fundo.rExtrai(n, QStringLiteral("x%1").arg(n)).isEmpty()) << n;
  EXPECT_EQ(fundo.Niveis().size(), 11);
  EXPECT_EQ(fundo.Niveis()[10], "<x10>v</x10>");
  EXPECT_EQ(fundo.rCampo(tcStr, "x10").ToString(), "v");

  // The group is looked for only before the first end tag of its end-tag name: a det after another
  // group's </prod> is found only as the second occurrence.
  TLeitor antes;
  antes.Arquivo = "<r><x><prod>1</prod></x><det><prod>2</prod></det></r>";
  EXPECT_EQ(antes.rExtrai(1, "det", "prod"), "");
  EXPECT_EQ(antes.rExtrai(1, "det", "prod", 2), "<det><prod>2</prod>");

  TLeitor aberto;
  aberto.Arquivo = "<a  ";
  EXPECT_EQ(aberto.rExtrai(1, "a"), "<a");
}

TEST(Leitor, Attributes)
{
  TLeitor l;
  l.Grupo = "<infNFe Id=\"NFe1\" versao='4.00'><Reference URI = \"#a&amp;b\"/><x v=\"<![CDATA[c&amp;d]]>\"/>"
            "<det nItem=\"1\"/><det nItem=\"2\"/></infNFe>";
  EXPECT_EQ(l.rAtributo("Id"), "NFe1");
  EXPECT_EQ(l.rAtributo("versao="), "4.00");
  EXPECT_EQ(l.rAtributo("URI"), "#a&b");
  EXPECT_EQ(l.rAtributo("v"), "c&amp;d");
  EXPECT_EQ(l.rAtributo("nItem", "<det nItem=\"2\""), "2");
  EXPECT_EQ(l.rAtributo("nItem", " <det nItem=\"2\" "), "2") << "the start mark trimmed";
  EXPECT_EQ(l.rAtributo("nada"), "");
  // No closing quote, or nothing between the quotes: no value.
  TLeitor q;
  q.Grupo = "<a v=\"x/>";
  EXPECT_EQ(q.rAtributo("v"), "");
  q.Grupo = "<a v=\"\" w=\"y\"/>";
  EXPECT_EQ(q.rAtributo("v"), "");
  // An attribute's text: the XML references and hexadecimal ones; other decimal ones stay.
  TLeitor r;
  r.Grupo = "<a v=\"&quot;x&#39;y&lt;&gt;&#x41;&#65;\"/>";
  EXPECT_EQ(r.rAtributo("v"), "\"x'y<>A&#65;");
  // A field's text: every named and numeric reference.
  r.Grupo = "<a><t>&quot;x&#39;y&nbsp;z&#65;&ccedil;</t></a>";
  EXPECT_EQ(r.rCampo(tcStr, "t").ToString(), QString::fromUtf8("\"x'y\u00A0zAç"));
  // Of the other names only the accented letters: signs and letters without an accent stay as written.
  r.Grupo = "<a><t>&Oslash;&yuml;&Yacute;&Atilde;&copy;&frac12;&deg;&iexcl;&szlig;&AElig;&eth;&times;</t></a>";
  EXPECT_EQ(r.rCampo(tcStr, "t").ToString(),
            QString::fromUtf8("ØÿÝÃ&copy;&frac12;&deg;&iexcl;&szlig;&AElig;&eth;&times;"));
  // Text content is not markup.
  TLeitor t;
  t.Grupo = "<a><n>Reference URI=\"#falso\"</n><Reference URI=\"#certo\"></Reference></a>";
  EXPECT_EQ(t.rAtributo("Reference URI="), "#certo");
  EXPECT_EQ(l.rAtributo("  "), "");
  EXPECT_EQ(TLeitor::PosLast("det", l.Grupo), int(l.Grupo.lastIndexOf("det")) + 1);
  EXPECT_EQ(TLeitor::PosLast("zzz", l.Grupo), 0);
}

TEST(Leitor, LoadsFilesAndStreams)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("a.xml");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("<a>\n<b>1</b>\r\n</a>\n");
  f.close();
  TLeitor l;
  EXPECT_TRUE(l.CarregarArquivo(path));
  EXPECT_EQ(l.Arquivo, "<a>\r\n<b>1</b>\r\n</a>\r\n");
  QBuffer buf;
  buf.setData("<x>\n</x>");
  ASSERT_TRUE(buf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(l.CarregarArquivo(buf));
  EXPECT_EQ(l.Arquivo, "<x>\n</x>");
  EXPECT_THROW(l.CarregarArquivo(dir.filePath("nada.xml")), EKitException);
}

} // namespace test_Leitor
