#include "TestWriter.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/xml/KitXmlDocument.h"
#include "fiscal/nfe/model/KitXmlReader.h"

#include <gtest/gtest.h>

namespace test_KitXmlReader {

using namespace kit;

namespace {
struct Doc {
  TKitXmlDocument doc;
  explicit Doc(const QString& body) { doc.LoadFromXml("<r xmlns=\"urn:n\">" + body + "</r>"); }
  TKitXmlNode* operator()(const char* name) const { return doc.Root()->Find(name); }
};
double Dt(int y, int m, int d, int h = 0, int n = 0, int s = 0)
{
  return bv::EncodeDate(y, m, d) + bv::EncodeTime(h, n, s);
}
} // namespace

TEST(KitXmlReader, ObterConteudoTagByFieldType)
{
  Doc d("<s> a b </s><i>-0015x</i><big>99999999999</big><max>2147483647</max><v1>1.234,56</v1><v2>12.50</v2><bad>x</bad>"
        "<dt>2024-03-05</dt><dh>2024-03-05T14:07:09-03:00</dh><dhf>2024-03-05 14:07:09.123Z</dhf>"
        "<cfe>20240305</cfe><venc>05/03/2024</venc><usa>03/05/2024</usa><bol>05032024</bol>"
        "<h>14:07</h><hs>14:07:09</hs><hc>140709</hc><b>TRUE</b><nb>yes</nb>");
  EXPECT_EQ(ObterConteudoTag(d("s"), tcStr).ToString(), "a b");
  EXPECT_EQ(ObterConteudoTag(d("i"), tcInt).ToInt32(), 15);
  EXPECT_EQ(ObterConteudoTag(d("big"), tcInt).ToInt32(), 0);
  EXPECT_EQ(ObterConteudoTag(d("max"), tcInt).ToInt32(), 2147483647) << "the largest 32-bit integer is read as itself";
  EXPECT_EQ(ObterConteudoTag(d("big"), tcInt64).ToInt64(), 99999999999LL);
  EXPECT_DOUBLE_EQ(ObterConteudoTag(d("v1"), tcDe2).ToDouble(), 1234.56);
  EXPECT_DOUBLE_EQ(ObterConteudoTag(d("v2"), tcDe2).ToDouble(), 12.5);
  EXPECT_DOUBLE_EQ(ObterConteudoTag(d("bad"), tcDe2).ToDouble(), 0);
  EXPECT_DOUBLE_EQ(ObterConteudoTag(d("dt"), tcDat).ToDateTime(), Dt(2024, 3, 5));
  // The offset is not applied: the time stays as written.
  EXPECT_DOUBLE_EQ(ObterConteudoTag(d("dh"), tcDatHor).ToDateTime(), Dt(2024, 3, 5, 14, 7, 9));
  EXPECT_DOUBLE_EQ(ObterConteudoTag(d("dhf"), tcDatHor).ToDateTime(), Dt(2024, 3, 5, 14, 7, 9));
  EXPECT_DOUBLE_EQ(ObterConteudoTag(d("cfe"), tcDatCFe).ToDateTime(), Dt(2024, 3, 5));
  EXPECT_DOUBLE_EQ(ObterConteudoTag(d("venc"), tcDatVcto).ToDateTime(), Dt(2024, 3, 5));
  EXPECT_DOUBLE_EQ(ObterConteudoTag(d("usa"), tcDatUSA).ToDateTime(), Dt(2024, 3, 5));
  EXPECT_DOUBLE_EQ(ObterConteudoTag(d("bol"), tcDatBol).ToDateTime(), Dt(2024, 3, 5));
  EXPECT_DOUBLE_EQ(ObterConteudoTag(d("h"), tcHor).ToDateTime(), double(bv::EncodeTime(14, 7, 0)));
  EXPECT_DOUBLE_EQ(ObterConteudoTag(d("hs"), tcHor).ToDateTime(), double(bv::EncodeTime(14, 7, 9)))
      << "characters 1-2, 4-5 and 7-8";
  EXPECT_DOUBLE_EQ(ObterConteudoTag(d("hc"), tcHorCFe).ToDateTime(), double(bv::EncodeTime(14, 7, 9)));
  EXPECT_TRUE(ObterConteudoTag(d("b"), tcBool).ToBool());
  EXPECT_FALSE(ObterConteudoTag(d("nb"), tcBool).ToBool());
  for (TKitTipoCampo t : {tcDat, tcDatHor, tcDatCFe, tcDatHorCFe, tcDatVcto, tcDatUSA, tcDatBol, tcHor, tcHorCFe})
    EXPECT_THROW(ObterConteudoTag(d("s"), t), bv::EConvertError) << "a malformed text, type " << int(t);
}

TEST(KitXmlReader, AbsentElementsAndIntegerStrings)
{
  EXPECT_EQ(ObterConteudoTag(nullptr, tcStr).ToString(), "");
  EXPECT_EQ(ObterConteudoTag(nullptr, tcInt).ToInt32(), 0);
  EXPECT_FALSE(ObterConteudoTag(nullptr, tcBool).ToBool());
  EXPECT_DOUBLE_EQ(ObterConteudoTag(nullptr, tcDatHor).ToDateTime(), 0);
  Doc d("<a>5</a><b>1250</b>");
  d("a")->FloatIsIntString = true;
  d("b")->FloatIsIntString = true;
  EXPECT_DOUBLE_EQ(ObterConteudoTag(d("a"), tcDe2).ToDouble(), 0.05);
  EXPECT_DOUBLE_EQ(ObterConteudoTag(d("b"), tcDe2).ToDouble(), 12.5);
  EXPECT_DOUBLE_EQ(ObterConteudoTag(d("b"), tcDe10).ToDouble(), 0.000000125);
  EXPECT_EQ(NormalizarTextoBooleano("tRuE"), "True");
  EXPECT_EQ(NormalizarTextoBooleano("1"), "False");
}

// Every decimal type by its own number of decimals, marked as an integer string or not; the remaining
// text, integer, date and Boolean types.
TEST(KitXmlReader, EachTypeReadsByItsOwnRule)
{
  Doc d("<m>1250</m><t>1.234.567,8</t><n>abc</n><p> 7 </p><dc>20240305</dc><dhc>20240305140709</dhc><bs>True</bs>");
  d("m")->FloatIsIntString = true;
  const struct {
    TKitTipoCampo tipo;
    double marcado;
  } decimais[] = {{tcDe1, 125.0},       {tcDe2, 12.5},         {tcDe3, 1.25},           {tcDe4, 0.125},
                  {tcDe5, 0.0125},      {tcDe6, 0.00125},      {tcDe7, 0.000125},       {tcDe8, 0.0000125},
                  {tcDe10, 0.000000125}};
  for (const auto& k : decimais) {
    SCOPED_TRACE(int(k.tipo));
    EXPECT_DOUBLE_EQ(ObterConteudoTag(d("m"), k.tipo).ToDouble(), k.marcado);
    EXPECT_DOUBLE_EQ(ObterConteudoTag(d("t"), k.tipo).ToDouble(), 1234567.8) << "all separators but the last dropped";
  }
  for (TKitTipoCampo t : {tcStr, tcEsp, tcStrOrig, tcNumStr})
    EXPECT_EQ(ObterConteudoTag(d("p"), t).ToString(), "7") << int(t);
  EXPECT_EQ(ObterConteudoTag(d("n"), tcInt).ToInt32(), 0) << "no digit left";
  EXPECT_EQ(ObterConteudoTag(d("n"), tcInt64).ToInt64(), 0);
  EXPECT_DOUBLE_EQ(ObterConteudoTag(d("dc"), tcDatHorCFe).ToDateTime(), Dt(2024, 3, 5));
  EXPECT_DOUBLE_EQ(ObterConteudoTag(d("dhc"), tcDatHorCFe).ToDateTime(), Dt(2024, 3, 5, 14, 7, 9));
  EXPECT_TRUE(ObterConteudoTag(d("bs"), tcBoolStr).ToBool());
  EXPECT_FALSE(ObterConteudoTag(d("p"), tcBoolStr).ToBool());
  for (TKitTipoCampo t : {tcDatVcto, tcDatUSA, tcDatBol, tcHor, tcHorCFe})
    EXPECT_DOUBLE_EQ(ObterConteudoTag(nullptr, t).ToDateTime(), 0) << int(t);
}

// The text is trimmed before any type reads it: blanks and line breaks around a date or a Boolean.
TEST(KitXmlReader, EveryTypeReadsTheTrimmedText)
{
  Doc d("<dh>\n  2024-03-05T14:07:09-03:00  \n</dh><venc> 05/03/2024 </venc><h> 14:07:09 </h><b> true </b>");
  EXPECT_DOUBLE_EQ(ObterConteudoTag(d("dh"), tcDatHor).ToDateTime(), Dt(2024, 3, 5, 14, 7, 9));
  EXPECT_DOUBLE_EQ(ObterConteudoTag(d("venc"), tcDatVcto).ToDateTime(), Dt(2024, 3, 5));
  EXPECT_DOUBLE_EQ(ObterConteudoTag(d("h"), tcHor).ToDateTime(), double(bv::EncodeTime(14, 7, 9)));
  EXPECT_TRUE(ObterConteudoTag(d("b"), tcBool).ToBool());
}

TEST(KitXmlReader, AttributesAndParties)
{
  Doc d("<dest><CNPJ></CNPJ><CPF>11144477735</CPF></dest><emit><CNPJ>11222333000181</CNPJ><CPF>1</CPF></emit>"
        "<x Id=\"  NFe1  \"></x>");
  EXPECT_EQ(ObterCNPJCPF(d("dest")), "11144477735");
  EXPECT_EQ(ObterCNPJCPF(d("emit")), "11222333000181");
  EXPECT_EQ(ObterConteudoAtributo(d("x")->Attributes("Id")), "NFe1");
  EXPECT_EQ(ObterConteudoAtributo(nullptr), "");
}

} // namespace test_KitXmlReader
