// The TEF answer record: its numbered lines and files, the API's own fields, the card-number helpers,
// and its conversion into the stored result with its instalments.
#include "platform/rtl/DateTime.h"
#include "support/bvTestBanco.h"
#include "support/bvTestConnection.h"
#include "support/bvTestMapeamento.h"
#include "tef/Controller.RespostaTEF.h"
#include "tef/DTO.Transacao.h"
#include "tef/KitTEFComum.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <tuple>
#include <utility>

namespace test_resposta {

using namespace bv::tef;
using namespace bvtest::banco;

namespace {

TEST(LinhaTEF, KeysAndValuesParse)
{
  struct Caso {
    const char* texto;
    int32_t id;
    int16_t seq;
    const char* valor;
    const char* chave;
  };
  // The value starts after the first separator, so "a = b" keeps its own equals sign. A line
  // without a separator has neither key nor value. An identification that is not at least three
  // digits long, as in "12-005", reads as 0 while its sequence is still read as 5. The key itself
  // is returned as written, even when its numbers cannot be read.
  const Caso casos[] = {
      {"1319-002 = abc", 1319, 2, "abc", "1319-002"},
      {"001-000 = a = b", 1, 0, "a = b", "001-000"},
      {"899-100 =", 899, 100, "", "899-100"},
      {"abc", 0, 0, "", ""},
      {"12-005 = x", 0, 5, "x", "12-005"},
      {"xx-yy = 7", 0, 0, "7", "xx-yy"},
      {"899-1005 = x", 899, 100, "x", "899-1005"}, // the sequence is at most three characters
  };
  for (const auto& c : casos) {
    TKitTEFLinha l;
    l.SetLinha(QString::fromUtf8(c.texto));
    EXPECT_EQ(l.Identificacao(), c.id) << c.texto;
    EXPECT_EQ(l.Sequencia(), c.seq) << c.texto;
    EXPECT_EQ(l.Informacao().AsString, QString::fromUtf8(c.valor)) << c.texto;
    EXPECT_EQ(l.Chave(), QString::fromUtf8(c.chave)) << c.texto;
  }
  // Both parts are padded with zeros to three digits. A longer identification is written whole, as
  // 1319 shows, but a longer sequence is cut, so 1234 gives the same key as 123.
  EXPECT_EQ(ChaveTEF(899, 100), "899-100");
  EXPECT_EQ(ChaveTEF(1, 0), "001-000");
  EXPECT_EQ(ChaveTEF(1319, 1), "1319-001");
  EXPECT_EQ(ChaveTEF(1, 1234), "001-123"); // a sequence keeps its first three digits
}

TEST(LinhaTEF, ValueForms)
{
  struct Caso {
    double v;
    const char* texto;
  };
  // Amounts are written in cents without a separator and padded to three digits, so 0.05 becomes
  // "005". Zero becomes an empty text. 0.125 and -1.125 are exact in binary, so they are real ties
  // at 12.5 and -112.5 cents, and both round away from zero, to 13 and -113.
  for (const Caso& c : {Caso{0.05, "005"}, Caso{12.34, "1234"}, Caso{0, ""}, Caso{0.125, "013"}, Caso{-1.125, "-113"}}) {
    TKitInformacao i;
    i.SetFloat(c.v);
    EXPECT_EQ(i.AsString, c.texto) << c.v;
  }
  // Outer blanks, the thousands point and the decimal comma are all accepted. Text that holds no
  // number reads as 0 and raises nothing.
  EXPECT_DOUBLE_EQ(TKitInformacao{" 1.234,56 "}.AsFloat(), 1234.56);
  EXPECT_DOUBLE_EQ(TKitInformacao{"x"}.AsFloat(), 0);
  // Blanks around the number are tolerated, but the rest must be a number as a whole: "4x" gives
  // 0, not 4.
  EXPECT_EQ(TKitInformacao{" 42 "}.AsInteger(), 42);
  EXPECT_EQ(TKitInformacao{"4x"}.AsInteger(), 0);
  // A 32-bit reading takes only what fits in 32 bits.
  for (const auto& [texto, v] : {std::pair<const char*, int32_t>{"2147483647", 2147483647}, {"2147483648", 0},
                                 {"-2147483648", -2147483647 - 1}, {"-2147483649", 0}})
    EXPECT_EQ(TKitInformacao{texto}.AsInteger(), v) << texto;
  // The eight digits are day, month and four-digit year, in that order.
  EXPECT_EQ(TKitInformacao{"31122025"}.AsDate().Val, bv::EncodeDate(2025, 12, 31).Val);
  EXPECT_TRUE(TKitInformacao{"1"}.AsBoolean());
  EXPECT_FALSE(TKitInformacao{"S"}.AsBoolean());
  // Integers in decimal, 0 as an empty value; Booleans as "1" and "0".
  for (const auto& [v, texto] : {std::pair<int64_t, const char*>{42, "42"}, {-7, "-7"}, {0, ""},
                                 {int64_t(9876543210), "9876543210"}}) {
    // The value starts as "x" so that writing 0 has to replace the old text with an empty one and
    // not merely leave it alone.
    TKitInformacao i{"x"};
    i.SetInteger(v);
    EXPECT_EQ(i.AsString, texto) << v;
    // An empty text reads back as 0, so the round trip holds for zero as well. The last value is
    // above 32 bits and needs the 64-bit reading.
    EXPECT_EQ(i.AsInt64(), v);
  }
  TKitInformacao b;
  b.SetBoolean(true);
  EXPECT_EQ(b.AsString, "1");
  b.SetBoolean(false);
  // False is written as "0" while the integer 0 is written as empty. The difference matters when
  // storing, because an empty value removes its line from the file content.
  EXPECT_EQ(b.AsString, "0");
}

TEST(ArquivoTEF, LinesStayInKeyOrderAndEmptyValuesRemoveThem)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TKitTEFArquivo a;
  // The lines are added out of key order on purpose, so that the sorted result below comes from
  // the class and not from the calls.
  a.GravaInformacao(899, 1, "S");
  a.GravaInformacao(1, 0, "x");
  a.GravaInformacao(899, 100, "CRT");
  a.GravaInformacao(1, 0, "y"); // replaces
  // Writing 001-000 twice leaves one line with the later value, and the three lines stand in key
  // order whatever the order of writing.
  EXPECT_EQ(a.Conteudo(), (QStringList{"001-000 = y", "899-001 = S", "899-100 = CRT"}));
  EXPECT_EQ(a.LeLinha(555, 0).Informacao().AsString, " "); // absent: a single blank
  // The single blank returned for an absent line still reads as the number 0, so numeric callers
  // need no check of their own. Callers that test the text for emptiness have to allow for the
  // blank.
  EXPECT_EQ(a.LeLinha(555, 0).Informacao().AsInteger(), 0);
  a.GravaInformacao(899, 1, "");
  EXPECT_EQ(a.Count(), 2);
  // The lookup returns a position, with -1 when the key is not there. The removed line must not be
  // found any more.
  EXPECT_EQ(a.AchaLinha("899-001"), -1);

  const QString nome = dir.filePath("Kit_000.tef");
  a.GravarArquivo(nome, true);
  QFile f(nome);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The file is opened without text translation, so the bytes show that each line, the last one
  // included, ends in CR and LF.
  EXPECT_EQ(f.readAll(), QByteArray("001-000 = y\r\n899-100 = CRT\r\n"));
  f.close();
  TKitTEFArquivo vazio;
  vazio.GravarArquivo(nome); // nothing to write: the file stays
  TKitTEFArquivo lido;
  lido.LeArquivo(nome);
  // The lines read are those of the first object, which also proves that the empty one wrote
  // nothing over the file.
  EXPECT_EQ(lido.Conteudo(), a.Conteudo());
  // The exception is caught by hand because its message is checked as well, and FAIL reports the
  // case in which nothing is thrown.
  try {
    lido.LeArquivo(dir.filePath("nao.tef"));
    FAIL();
  } catch (const EKitTEFArquivo& e) {
    EXPECT_EQ(e.Message(), "Arquivo: " + dir.filePath("nao.tef") + " não encontrado");
  }
  // The object held two lines from the earlier read. After the failed one it is empty, so old
  // content cannot be mistaken for that of the missing file.
  EXPECT_EQ(lido.Count(), 0);

  // A line the file holds twice, in whatever case, is kept once.
  {
    // The inner block closes the file before it is read, which makes sure that the buffered bytes
    // have reached the disk.
    QFile d(nome);
    ASSERT_TRUE(d.open(QIODevice::WriteOnly));
    d.write("899-100 = CRT\r\n001-000 = y\r\n001-000 = Y\r\n899-100 = CRT\r\n");
  }
  lido.LeArquivo(nome);
  // Four lines become two: "y" and "Y" count as the same line and the first one stays. The file
  // was out of order, so reading sorts as well.
  EXPECT_EQ(lido.Conteudo(), (QStringList{"001-000 = y", "899-100 = CRT"}));
}

TEST(ArquivoTEF, TextIsStoredInTheWesternCodePage)
{
  struct Caso {
    const char* valor; // as the program holds it
    QByteArray bytes;  // as the file holds it
    const char* lido;  // as it reads back
  };
  // The second case uses characters that Windows-1252 holds between 0x80 and 0x9F, where Latin-1
  // has only control codes. In the third, the emoji takes two UTF-16 units but must give a single
  // question mark, so the conversion has to go by character and not by unit.
  const Caso casos[] = {
      {"Ação", "A\xe7\xe3o", "Ação"},
      {"€ “x” – ™ Ÿ", "\x80 \x93x\x94 \x96 \x99 \x9f", "€ “x” – ™ Ÿ"},
      {"中 \xF0\x9F\x98\x80!", "? ?!", "? ?!"}, // outside the code page: one "?" per character
  };
  QTemporaryDir dir;
  for (const auto& c : casos) {
    TKitTEFArquivo a;
    a.GravaInformacao(1, 0, QString::fromUtf8(c.valor));
    const QString nome = dir.filePath("Kit_000.tef");
    a.GravarArquivo(nome);
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Comparing raw bytes shows the encoding itself. Reading back through the same class could
    // hide an error made in both directions.
    EXPECT_EQ(f.readAll(), "001-000 = " + c.bytes + "\r\n") << c.valor;
    TKitTEFArquivo lido;
    lido.LeArquivo(nome);
    // Characters the page lacks are lost for good when written, so the text read back has the
    // question marks and not the original.
    EXPECT_EQ(lido.LeInformacao(1, 0).AsString, QString::fromUtf8(c.lido)) << c.valor;
    TKitTEFLinha l; // a line parsed from text keeps only what the code page holds
    l.SetLinha("001-000 = " + QString::fromUtf8(c.valor));
    EXPECT_EQ(l.Informacao().AsString, QString::fromUtf8(c.lido)) << c.valor;
  }
  // The five free codes of the page read and write as themselves.
  QTemporaryDir d2;
  const QString nome = d2.filePath("Kit_001.tef");
  {
    // The file is written by hand, so the bytes do not depend on the class under test, and it is
    // closed by the end of the block before it is read.
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("001-000 = \x81\x8d\x8f\x90\x9d\r\n");
  }
  TKitTEFArquivo a;
  a.LeArquivo(nome);
  // These five bytes have no character assigned in the page. Each becomes the code point of the
  // same number, so 0x81 is U+0081 and not a question mark.
  EXPECT_EQ(a.LeInformacao(1, 0).AsString, QString::fromUtf16(u"\u0081\u008d\u008f\u0090\u009d"));
  a.GravarArquivo(nome);
  QFile f(nome);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Writing the text again gives the same bytes, so a file with such codes is not altered by being
  // loaded and saved.
  EXPECT_EQ(f.readAll(), QByteArray("001-000 = \x81\x8d\x8f\x90\x9d\r\n"));
}

// A driver's response: every line of the content through the API's own fields.
class RespostaLinhas : public TKitTEFResp {
public:
  // This is the hook through which a response turns its lines into properties. The base class
  // reaches it from LeArquivo and from Assign, as the tests below show by reading the properties
  // right after those calls.
  void ConteudoToProperty() override
  {
    // Lines are visited in key order, so a later key has the last word on a property that is set
    // and not added to.
    for (int i = 0; i < Conteudo.Count(); ++i)
      ProcessarTipoInterno(Conteudo.GetLinha(i));
  }
};

TEST(RespostaTEF, TheApiFieldsOfTheContent)
{
  QTemporaryDir dir;
  TKitTEFArquivo a;
  // The flag is stored in lower case here to show that its letter case does not matter.
  a.GravaInformacao(899, 1, "s");
  a.GravaInformacao(899, 100, "CRT");
  a.GravaInformacao(899, 101, "7");
  a.GravaInformacao(899, 102, "VENDA1");
  a.GravaInformacao(899, 103, "1234");
  a.GravaInformacao(899, 104, "REDE");
  a.GravaInformacao(899, 105, "true");
  a.GravaInformacao(899, 500, "11");
  a.GravaInformacao(899, 501, "12");
  a.GravaInformacao(899, 502, "POS9");
  a.GravaInformacao(899, 503, "LOJA");
  // The sequence 999 has no property behind it and must pass without an error or an effect.
  a.GravaInformacao(899, 999, "ignorada");
  // Another field number with the API's sequences, read after them: none of it is the API's.
  for (const auto& [seq, valor] : {std::pair<int16_t, const char*>{1, "N"}, {100, "ADM"}, {101, "9"}, {102, "OUTRA"},
                                   {103, "500"}, {104, "OUTRA"}, {105, "True"}, {500, "9"}, {501, "9"},
                                   {502, "OUTRO"}, {503, "OUTRO"}})
    a.GravaInformacao(900, seq, valor);
  const QString nome = dir.filePath("Kit_001.tef");
  a.GravarArquivo(nome);
  RespostaLinhas r;
  // A value is put in beforehand because 899-103 adds to the total. Without the clearing step the
  // result would be 22.34 and not 12.34.
  r.ValorTotal = 10;
  r.LeArquivo(nome); // clears first
  // This flag is read from the letter S, unlike the general Boolean reading, which treats "S" as
  // false.
  EXPECT_TRUE(r.CNFEnviado);
  EXPECT_EQ(r.Header, "CRT");
  EXPECT_EQ(r.ID, 7);
  EXPECT_EQ(r.DocumentoVinculado, "VENDA1");
  // 1234 is an amount in cents. The 500 stored under 900-103 would have made it 17.34 had the
  // field number been ignored.
  EXPECT_DOUBLE_EQ(r.ValorTotal, 12.34);
  EXPECT_EQ(r.Rede, "REDE");
  EXPECT_FALSE(r.Confirmar); // only "True"
  EXPECT_EQ(r.IdPagamento, 11);
  EXPECT_EQ(r.IdRespostaFiscal, 12);
  EXPECT_EQ(r.SerialPOS, "POS9");
  EXPECT_EQ(r.Estabelecimento, "LOJA");

  // 899-103 adds to the value already held.
  TKitTEFLinha l;
  // The line is handed over directly, without a file and without clearing, to show the effect of a
  // single line on a record already filled.
  l.SetLinha("899-103 = 1234");
  r.ValorTotal = 10;
  r.ProcessarTipoInterno(l);
  // 10 already held plus 12.34 from the line. Processing the same content twice without Clear
  // would therefore count the amount twice.
  EXPECT_DOUBLE_EQ(r.ValorTotal, 22.34);
  l.SetLinha("899-105 = True");
  r.ProcessarTipoInterno(l);
  EXPECT_TRUE(r.Confirmar);

  r.SetCNFEnviado(false);
  EXPECT_EQ(r.Conteudo.LeLinha(899, 1).Informacao().AsString, "N");
  r.Clear();
  EXPECT_EQ(r.Conteudo.Count(), 0);
  EXPECT_EQ(r.Header, "");
  // The person kind is a single character and its empty state is a blank, not a zero character.
  EXPECT_EQ(r.TipoPessoa, ' ');
  EXPECT_EQ(r.TipoOperacao, opOutras);
}

TEST(RespostaTEF, CardNumberHelpers)
{
  struct Caso {
    const char* pan;
    const char* bin;
    const char* ultimos;
  };
  // The first six digits become the BIN and the last four the final digits. The mask ends both
  // runs, so "12**56" gives "12" and "56". A bare "1234" fills only the final digits, leaving the
  // BIN empty. The outer blanks are removed before anything is taken.
  const Caso casos[] = {{"  123456******7890  ", "123456", "7890"},
                        {"1234", "", "1234"},
                        {"12**56", "12", "56"},
                        {"5500000000000004", "550000", "0004"}};
  for (const auto& c : casos) {
    TKitTEFResp r;
    r.SetPAN(QString::fromUtf8(c.pan));
    EXPECT_EQ(r.PAN(), QString::fromUtf8(c.pan).trimmed());
    EXPECT_EQ(r.BIN, c.bin) << c.pan;
    EXPECT_EQ(r.NFCeSAT.UltimosQuatroDigitos, c.ultimos) << c.pan;
  }
  // A fresh record with both derived fields already filled, to show that SetPAN only fills what is
  // empty. Setting a second number on the same record would therefore keep the first one's BIN.
  TKitTEFResp r;
  r.BIN = "999999";
  r.NFCeSAT.UltimosQuatroDigitos = "1111";
  r.SetPAN("123456******7890");
  EXPECT_EQ(r.BIN, "999999"); // a BIN given is kept
  EXPECT_EQ(r.NFCeSAT.UltimosQuatroDigitos, "1111"); // and the last four digits given
  EXPECT_EQ(TKitTEFResp::RemoverAspas("\"abc\""), "abc");
  // A quote at only one end is removed too, so the text need not be properly enclosed.
  EXPECT_EQ(TKitTEFResp::RemoverAspas("abc\""), "abc");
}

TEST(ParametrosTEF, ValuesByInformationCode)
{
  TKitTEFParametros p;
  // The numeric code is stored as a name in decimal text, which is why the same pair can be read
  // below both as 10 and as "10".
  p.SetValueInfo(10, "a");
  p.SetValueInfo(65535, "max");
  p.SetValues("x", "1");
  p.SetValueInfo(10, "b"); // replaces in place
  // Pairs stay in the order they were first added. The second write to code 10 changed the value
  // without moving the pair to the end.
  EXPECT_EQ(p.Linhas(), (QStringList{"10=b", "65535=max", "x=1"}));
  EXPECT_EQ(p.Values("10"), "b");
  EXPECT_EQ(p.ValueInfo(65535), "max");
  EXPECT_EQ(p.Values("X"), "1"); // names without case
  // An absent code reads as an empty text. Since an empty value removes its pair, the two cases
  // cannot be told apart by value, only by IndexOfName.
  EXPECT_EQ(p.ValueInfo(11), "");
  p.SetValueInfo(10, ""); // an empty value removes the pair
  EXPECT_EQ(p.IndexOfName("10"), -1);
  EXPECT_EQ(p.Count(), 2);
  // Two pairs are left, so the valid positions are 0 and 1.
  EXPECT_THROW(p.Names(2), std::out_of_range);
}

TEST(LinhaTEF, DateAndTimeForms)
{
  int ano = 0, m = 0, d = 0;
  // The current date is needed because two of the forms below leave out the century or the whole
  // year, and the class completes them from today.
  bv::DecodeDate(bv::Now(), ano, m, d);
  // The integer division drops the last two digits of the year: 2026 / 100 * 100 gives 2000.
  const double seculo = ano / 100 * 100;
  // A date counts whole days and a time is a fraction of a day, so adding the two values gives the
  // moment.
  auto dh = [](int a, int me, int di, int h = 0, int n = 0, int s = 0) {
    return bv::EncodeDate(a, me, di).Val + bv::EncodeTime(h, n, s).Val;
  };
  // Each case carries the reading method as a member pointer, which lets one table cover four
  // different forms.
  struct Caso {
    const char* texto;
    TDateTime (TKitInformacao::*leitor)() const;
    double esperado;
  };
  // Separators are optional in a date, and six digits take the current century, so "010203" is 1
  // February of its year 03. The form without a year is day, month, then time, and takes the
  // current year. An impossible part, such as 30 February, hour 25 or month 13, makes the whole
  // value 0, and so does a date that is too short.
  const Caso casos[] = {
      {"31122025", &TKitInformacao::AsDate, dh(2025, 12, 31)},
      {"31/12/2025", &TKitInformacao::AsDate, dh(2025, 12, 31)},
      {"010203", &TKitInformacao::AsDate, dh(int(seculo) + 3, 2, 1)},
      {"30022025", &TKitInformacao::AsDate, 0},
      {"3112", &TKitInformacao::AsDate, 0},
      {"143005", &TKitInformacao::AsTime, bv::EncodeTime(14, 30, 5).Val},
      {"256000", &TKitInformacao::AsTime, 0},
      {"0102143005", &TKitInformacao::AsTimeStamp, dh(ano, 2, 1, 14, 30, 5)},
      {"20251231235959", &TKitInformacao::AsTimeStampSQL, dh(2025, 12, 31, 23, 59, 59)},
      {"20251331235959", &TKitInformacao::AsTimeStampSQL, 0},
  };
  for (const auto& c : casos)
    EXPECT_DOUBLE_EQ((TKitInformacao{c.texto}.*c.leitor)().Val, c.esperado) << c.texto;

  TKitInformacao i;
  // Day, month, hour, minute and second all differ, so two parts swapped in any written form would
  // show.
  const TDateTime v = dh(2025, 3, 4, 5, 6, 7);
  i.SetDate(v);
  EXPECT_EQ(i.AsString, "04032025");
  i.SetTime(v);
  EXPECT_EQ(i.AsString, "050607");
  i.SetTimeStamp(v);
  // This form drops the year, so reading it back in another year would give another date. Only the
  // SQL form below keeps the full moment.
  EXPECT_EQ(i.AsString, "0403050607");
  i.SetTimeStampSQL(v);
  EXPECT_EQ(i.AsString, "20250304050607");
  // The year-first form is the one checked to survive writing and reading with no loss down to the
  // second.
  EXPECT_DOUBLE_EQ(i.AsTimeStampSQL().Val, v.Val);
  i.SetDate(0);
  // Date 0 stands for no date and is written as empty, which would in turn remove its line when
  // stored.
  EXPECT_EQ(i.AsString, "");
  i.SetBoolean(false);
  EXPECT_EQ(i.AsString, "0");
  EXPECT_EQ(TKitInformacao{"4294967296"}.AsInt64(), 4294967296LL);
  // The same text is a valid 64-bit number above. The 32-bit reading gives 0 and does not keep the
  // low bits.
  EXPECT_EQ(TKitInformacao{"4294967296"}.AsInteger(), 0); // beyond 32 bits
}

TEST(ArquivoTEF, FieldsByNumberAndAWriteThatFails)
{
  TKitTEFArquivo a;
  TKitInformacao v;
  v.SetFloat(12.34);
  a.GravaInformacao(3, 1, v);
  // The field can be addressed by its two numbers or by the finished key, and both ways lead to
  // the same lines.
  a.GravaInformacao("003-002", v);
  // The result is a position counted from 0, so the second line is 1.
  EXPECT_EQ(a.AchaLinha(3, 2), 1);
  EXPECT_EQ(a.AchaLinha(3, 3), -1);
  EXPECT_DOUBLE_EQ(a.LeInformacao(3, 1).AsFloat(), 12.34);
  EXPECT_EQ(a.LeInformacao("003-002").AsString, "1234");
  EXPECT_EQ(a.AchaLinha("003"), -1); // a key is matched whole
  EXPECT_EQ(a.GetLinha(1).Chave(), "003-002");
  // Two lines exist, so 2 is the first invalid position. Positions below zero are refused in the
  // same way and do not wrap round.
  EXPECT_THROW(a.GetLinha(2), std::out_of_range);
  EXPECT_THROW(a.GetLinha(-1), std::out_of_range);
  // and exactly: a key that differs only in letter case is another field.
  a.GravaInformacao("ab", "1");
  a.GravaInformacao("AB", "2");
  EXPECT_EQ(a.LeInformacao("ab").AsString, "1");
  EXPECT_EQ(a.LeInformacao("AB").AsString, "2");
  a.GravaInformacao("B", "3"); // the lines in text order without regard to case
  // The first two lines are the numeric ones and are skipped. "B" comes after both spellings of
  // "ab" because case is ignored in the ordering; a plain comparison would put "AB" and "B" before
  // "ab". Ordering ignores case, but matching a key does not.
  EXPECT_EQ(a.Conteudo().mid(2), (QStringList{"ab = 1", "AB = 2", "B = 3"}));

  QTemporaryDir dir;
  // The folder "falta" is never created, so opening the file for writing must fail.
  const QString nome = dir.filePath("falta/Kit_000.tef");
  try {
    // The failure has to reach the caller as an exception naming the file. A silent return would
    // let the caller believe the content is on disk.
    a.GravarArquivo(nome, true);
    FAIL() << "a write into a missing folder must fail";
  } catch (const EKitTEFArquivo& e) {
    EXPECT_EQ(e.Message(), "Arquivo: " + nome + " não gravado");
  }
}

// Counts the responses alive, to see the owning list free them.
class RespostaContada : public RespostaLinhas {
public:
  // The counter belongs to the class and outlives each object, so a test that uses it must bring
  // it back to 0.
  static inline int vivas = 0;
  RespostaContada() { ++vivas; }
  // The override compiles only because the base destructor is virtual, which is also what lets a
  // list of base pointers destroy this class correctly.
  ~RespostaContada() override { --vivas; }
};

TEST(RespostaTEF, AssignCopiesTheRecordAndRereadsTheContent)
{
  TKitTEFResp origem;
  // The content holds a header and an amount that disagree with the properties set below, so it
  // can be seen which source each copied value came from.
  origem.Conteudo.GravaInformacao(899, 100, "CNC");
  origem.Conteudo.GravaInformacao(899, 103, "500");
  origem.Header = "CRT"; // the content wins in a class that reads it
  origem.NSU = "N1";
  // Setting the number also fills the BIN and the last digits, which should then arrive in the
  // copy without a separate call.
  origem.SetPAN("123456******7890");
  origem.ImagemComprovante1aVia = {"A", "B"};
  origem.Parcelas = {{bv::EncodeDate(2026, 1, 5), 10, "P1"}};
  TKitTEFRespCB cb;
  cb.Documento = "DOC";
  cb.ValorPago = 9.5;
  cb.NSUCancelamento = "C1";
  origem.CorrespBancarios.Add(cb);
  origem.CorrespBancarios.TotalTitulos = 9.5;
  origem.NFCeSAT.Bandeira = "01";
  origem.ParceladoPor = parcADM;

  // The source is a plain response, but the copy is of the class that reads its content, so Assign
  // ends by running the hook over the copied lines.
  RespostaLinhas copia;
  // The copy gets a total of its own before Assign, to see whether the list's totals are replaced
  // along with its items.
  copia.CorrespBancarios.TotalTitulosNaoPago = 3;
  copia.Assign(origem);
  EXPECT_EQ(copia.Conteudo.Conteudo(), origem.Conteudo.Conteudo());
  EXPECT_EQ(copia.Header, "CNC");
  EXPECT_DOUBLE_EQ(copia.ValorTotal, 5); // the copied 0 plus 899-103
  EXPECT_EQ(copia.NSU, "N1");
  EXPECT_EQ(copia.PAN(), "123456******7890");
  EXPECT_EQ(copia.BIN, "123456");
  EXPECT_EQ(copia.ImagemComprovante1aVia, (QStringList{"A", "B"}));
  // The count is asserted first because the next line reads the item at position 0.
  ASSERT_EQ(copia.Parcelas.Count(), 1);
  EXPECT_EQ(copia.Parcelas.Objects(0).NSUParcela, "P1");
  ASSERT_EQ(copia.CorrespBancarios.Count(), 1);
  EXPECT_EQ(copia.CorrespBancarios.Objects(0).Documento, "DOC");
  EXPECT_EQ(copia.CorrespBancarios.Objects(0).NSUCancelamento, ""); // never copied
  EXPECT_DOUBLE_EQ(copia.CorrespBancarios.TotalTitulos, 0);         // totals stay the copy's own
  EXPECT_DOUBLE_EQ(copia.CorrespBancarios.TotalTitulosNaoPago, 3);
  EXPECT_EQ(copia.NFCeSAT.Bandeira, "01");
  EXPECT_EQ(copia.ParceladoPor, parcADM);

  // Some properties still hold their defaults, so they are given values here. Otherwise the checks
  // after Clear would pass for them without proving anything.
  copia.TipoPessoa = 'F';
  copia.TipoOperacao = opParcelado;
  copia.ImagemComprovante2aVia = {"C"};
  // The same object is cleared after being filled by a copy, so the properties, the content and
  // both lists must all be emptied.
  copia.Clear();
  EXPECT_EQ(copia.Conteudo.Count(), 0);
  EXPECT_EQ(copia.Parcelas.Count(), 0);
  EXPECT_EQ(copia.CorrespBancarios.Count(), 0);
  EXPECT_EQ(copia.PAN(), "");
  EXPECT_EQ(copia.BIN, "");
  EXPECT_EQ(copia.NSU, "");
  EXPECT_EQ(copia.Header, "");
  EXPECT_DOUBLE_EQ(copia.ValorTotal, 0);
  EXPECT_TRUE(copia.ImagemComprovante1aVia.isEmpty());
  EXPECT_TRUE(copia.ImagemComprovante2aVia.isEmpty());
  EXPECT_EQ(copia.NFCeSAT.Bandeira, "");
  EXPECT_EQ(copia.ParceladoPor, parcNenhum);
  EXPECT_EQ(copia.TipoPessoa, ' ');
  EXPECT_EQ(copia.TipoOperacao, opOutras);

  cb.Clear(); // every field but the cancellation NSU
  EXPECT_EQ(cb.Documento, "");
  EXPECT_DOUBLE_EQ(cb.ValorPago, 0);
  // Clear leaves this one field alone, as Assign above does not copy it either. Code that reuses
  // an item has to reset it separately.
  EXPECT_EQ(cb.NSUCancelamento, "C1");
}

// Every property of the record as text, in the order the record declares them.
QStringList Retrato(const TKitTEFResp& r)
{
  QStringList t;
  // Six decimals of a day are finer than a second, so a lost or changed time of day shows in the
  // text.
  const auto d = [](TDateTime v) { return QString::number(v.Val, 'f', 6); };
  const auto n = [](double v) { return QString::number(v, 'f', 2); };
  // The lists appear only as their counts, so a change inside an item does not show here; the test
  // above covers the items. A property added to the record has to be added here too, or the next
  // test will not see it.
  t << r.Header << QString::number(r.ID) << r.DocumentoVinculado << n(r.ValorTotal) << n(r.ValorOriginal)
    << n(r.Saque) << n(r.Desconto) << n(r.TaxaServico) << QString::number(r.Moeda) << r.CMC7
    << QString(QLatin1Char(r.TipoPessoa)) << r.DocumentoPessoa << d(r.DataCheque) << r.Rede << r.NSU
    << r.Finalizacao << r.StatusTransacao << QString::number(r.TipoTransacao) << r.CodigoAutorizacaoTransacao
    << QString::number(r.NumeroLoteTransacao) << d(r.DataHoraTransacaoHost) << d(r.DataHoraTransacaoLocal)
    << QString::number(r.TipoParcelamento) << QString::number(r.QtdParcelas) << d(r.DataPreDatado)
    << r.NSUTransacaoCancelada << d(r.DataHoraTransacaoCancelada) << QString::number(r.QtdLinhasComprovante)
    << r.TextoEspecialOperador << r.TextoEspecialCliente << r.Autenticacao << r.Banco << r.Agencia << r.AgenciaDC
    << r.Conta << r.ContaDC << r.Cheque << r.ChequeDC << r.NomeAdministradora << d(r.DataHoraTransacaoComprovante)
    << r.Trailer << r.BIN << r.PAN() << r.CodigoBandeiraPadrao << QString::number(r.CorrespBancarios.Count())
    << r.CodigoOperadoraCelular << r.NomeOperadoraCelular << n(r.ValorRecargaCelular) << r.NumeroRecargaCelular
    << QString::number(r.Parcelas.Count()) << r.ImagemComprovante1aVia.join('|')
    << r.ImagemComprovante2aVia.join('|') << r.ArqBackup << r.ArqRespPendente << QString::number(r.Confirmar)
    << QString::number(r.CNFEnviado) << QString::number(r.ViaClienteReduzida) << d(r.DataVencimento)
    << r.Instituicao << r.ModalidadePagto << r.ModalidadePagtoDescrita << r.ModalidadePagtoExtenso
    << r.CodigoRedeAutorizada << QString::number(r.Debito) << QString::number(r.Credito)
    << QString::number(r.Voucher) << QString::number(r.Digitado) << QString::number(r.ParceladoPor)
    << n(r.ValorEntradaCDC) << d(r.DataEntradaCDC) << QString::number(r.TipoOperacao) << r.QRCode
    << r.IdCarteiraDigital << r.NomeCarteiraDigital << r.CodigoPSP << r.NSU_TEF << r.EndToEndID
    << r.NFCeSAT.CodCredenciadora << r.NFCeSAT.CNPJCredenciadora << r.NFCeSAT.Bandeira << r.NFCeSAT.Autorizacao
    << r.NFCeSAT.DonoCartao << r.NFCeSAT.DataExpiracao << r.NFCeSAT.UltimosQuatroDigitos
    << QString::number(r.IdPagamento) << QString::number(r.IdRespostaFiscal) << r.SerialPOS << r.Estabelecimento
    << QString::number(r.Sucesso);
  return t;
}

// Every property given a value of its own is copied by Assign and emptied by Clear.
TEST(RespostaTEF, AssignAndClearTakeEveryProperty)
{
  TKitTEFResp o;
  // One counter feeds all the generators below, so no two properties that take their value from
  // them get the same number and a crossed copy cannot go unnoticed.
  int k = 0;
  const auto t = [&] { return QStringLiteral("t%1").arg(++k); };
  const auto v = [&] { return double(++k) + 0.25; };
  const auto i = [&] { return ++k; };
  // The half day gives each date a time part, so a copy that kept only the day would differ.
  const auto dt = [&] { return TDateTime(45000.0 + ++k + 0.5); };
  // The comma operator evaluates from left to right, so the numbers are handed out in the order
  // written.
  o.Header = t(), o.ID = i(), o.DocumentoVinculado = t(), o.ValorTotal = v(), o.ValorOriginal = v();
  o.Saque = v(), o.Desconto = v(), o.TaxaServico = v(), o.Moeda = i(), o.CMC7 = t(), o.TipoPessoa = 'J';
  o.DocumentoPessoa = t(), o.DataCheque = dt(), o.Rede = t(), o.NSU = t(), o.Finalizacao = t();
  o.StatusTransacao = t(), o.TipoTransacao = i(), o.CodigoAutorizacaoTransacao = t(), o.NumeroLoteTransacao = i();
  o.DataHoraTransacaoHost = dt(), o.DataHoraTransacaoLocal = dt(), o.TipoParcelamento = i(), o.QtdParcelas = i();
  o.DataPreDatado = dt(), o.NSUTransacaoCancelada = t(), o.DataHoraTransacaoCancelada = dt();
  o.QtdLinhasComprovante = i(), o.TextoEspecialOperador = t(), o.TextoEspecialCliente = t(), o.Autenticacao = t();
  o.Banco = t(), o.Agencia = t(), o.AgenciaDC = t(), o.Conta = t(), o.ContaDC = t(), o.Cheque = t();
  o.ChequeDC = t(), o.NomeAdministradora = t(), o.DataHoraTransacaoComprovante = dt(), o.Trailer = t();
  // The BIN is given before the card number on purpose: SetPAN keeps a BIN that is already there,
  // so the value from the generator stays.
  o.BIN = t(), o.SetPAN(QStringLiteral("4111******1111")), o.CodigoBandeiraPadrao = t();
  // An empty item is enough here, because the portrait shows only how many there are.
  o.CorrespBancarios.Add(TKitTEFRespCB{}), o.CodigoOperadoraCelular = t(), o.NomeOperadoraCelular = t();
  o.ValorRecargaCelular = v(), o.NumeroRecargaCelular = t(), o.Parcelas.Add({dt(), v(), t()});
  o.ImagemComprovante1aVia = {t(), t()}, o.ImagemComprovante2aVia = {t()}, o.SetArqBackup(t());
  o.ArqRespPendente = t(), o.Confirmar = true, o.CNFEnviado = true, o.ViaClienteReduzida = true;
  o.DataVencimento = dt(), o.Instituicao = t(), o.ModalidadePagto = t(), o.ModalidadePagtoDescrita = t();
  o.ModalidadePagtoExtenso = t(), o.CodigoRedeAutorizada = t(), o.Debito = true, o.Credito = true;
  o.Voucher = true, o.Digitado = true, o.ParceladoPor = parcLoja, o.ValorEntradaCDC = v(), o.DataEntradaCDC = dt();
  o.TipoOperacao = opPreDatado, o.QRCode = t(), o.IdCarteiraDigital = t(), o.NomeCarteiraDigital = t();
  o.CodigoPSP = t(), o.NSU_TEF = t(), o.EndToEndID = t(), o.NFCeSAT.CodCredenciadora = t();
  o.NFCeSAT.CNPJCredenciadora = t(), o.NFCeSAT.Bandeira = t(), o.NFCeSAT.Autorizacao = t();
  // SetPAN has already filled the last digits from the card number. This later assignment replaces
  // them with a value of their own.
  o.NFCeSAT.DonoCartao = t(), o.NFCeSAT.DataExpiracao = t(), o.NFCeSAT.UltimosQuatroDigitos = t();
  o.IdPagamento = i(), o.IdRespostaFiscal = i(), o.SerialPOS = t(), o.Estabelecimento = t(), o.Sucesso = true;
  const QStringList origem = Retrato(o);
  const QStringList novo = Retrato(TKitTEFResp());
  // This guards the test itself. A property still at its default would look copied and cleared
  // whatever Assign and Clear did, so each one must first differ from a new record.
  for (int c = 0; c < origem.size(); ++c)
    EXPECT_NE(origem[c], novo[c]) << "property " << c << " was given no value of its own";

  TKitTEFResp copia;
  copia.Assign(o);
  EXPECT_EQ(Retrato(copia), origem);
  // A second portrait of the source shows that Assign does not move lists or texts out of it.
  EXPECT_EQ(Retrato(o), origem) << "the source is left as it was";
  copia.Clear();
  // Clearing must give exactly the state of a new object, including defaults that are not empty,
  // such as the blank person kind.
  EXPECT_EQ(Retrato(copia), novo);
}

TEST(RespostaTEF, ListsByPosition)
{
  TKitTEFRespParcelas p;
  p.Add({0, 1, "B"});
  p.Insert(0, {0, 2, "A"});
  // Inserting at the position equal to the count appends. The calls give A, B, C although B was
  // added first.
  p.Insert(2, {0, 3, "C"});
  EXPECT_EQ(p.Objects(0).NSUParcela, "A");
  EXPECT_EQ(p.Objects(2).NSUParcela, "C");
  // The list returns a reference to its own item, so assigning through it changes the stored value
  // and not a copy.
  p.Objects(1).Valor = 7; // written in place
  EXPECT_DOUBLE_EQ(p.Objects(1).Valor, 7);
  EXPECT_THROW(p.Objects(3), std::out_of_range);
  EXPECT_THROW(p.Objects(-1), std::out_of_range);
  // With three items the valid positions for Insert run from 0 to 3, so 5 is refused and no gap is
  // filled.
  EXPECT_THROW(p.Insert(5, {}), std::out_of_range);

  {
    TKitTEFRespostas r;
    // The list takes ownership through the unique pointer. From here on the caller holds at most a
    // plain pointer to look the item up.
    r.Add(std::make_unique<RespostaContada>());
    r.Insert(0, std::make_unique<RespostaContada>());
    EXPECT_EQ(RespostaContada::vivas, 2);
    // This pointer does not own the item and stops being valid to read once the item is replaced
    // below.
    TKitTEFResp* segunda = r.Objects(1);
    EXPECT_EQ(r.IndexOf(segunda), 1);
    r.SetObjects(1, std::make_unique<RespostaContada>()); // the replaced one is freed
    EXPECT_EQ(RespostaContada::vivas, 2);
    // Only the address is compared, since the object is gone. The replacement was created while
    // the old one was still alive, so it cannot have received the same address and give a false
    // match.
    EXPECT_EQ(r.IndexOf(segunda), -1);
    r.Delete(0);
    // Delete frees the item as well as removing it, so only the replacement is left.
    EXPECT_EQ(RespostaContada::vivas, 1);
    EXPECT_THROW(r.Objects(1), std::out_of_range);
    EXPECT_THROW(r.Delete(1), std::out_of_range);
  }
  // Leaving the block destroyed the list with one item in it, and that item must go with it.
  EXPECT_EQ(RespostaContada::vivas, 0);
}

// Each test starts with both tables empty, but the key sequences go on counting. Tests therefore
// read the keys they were given and do not expect 1. The instalments are deleted first, since they
// refer to the results.
class Registros : public testing::Test {
protected:
  void SetUp() override { Exec("delete from parcelastef; delete from respostatef"); }
};

// The stored result's mapping whole: both tables named "respostatef" under alias r, every property in its
// order under its lower-case column on both sides, the MySQL key (id, empresa_id) and the PostgreSQL key
// codrespostatef. The short view maps its five columns, without a table.
TEST(RespostaTEF, MappingWhole)
{
  const bv::EntityMeta& m = TRespostaTEF::Meta();
  // The table entry is read on the next line, so its absence must end the test.
  ASSERT_NE(m.GetTabela(), nullptr);
  EXPECT_EQ(m.GetTabela()->NamePg + u'|' + m.GetTabela()->NameMy + u'|' + m.GetTabela()->Alias,
            QStringLiteral("respostatef|respostatef|r"));
  // Every column named without the table's alias.
  const bvtest::PropEsperada props[] = {
      {"Id", "id", "id", "", "PKMy AutoIncMy IgnorePg", "", 0, 0},
      {"Empresa_id", "empresa_id", "empresa_id", "", "PKMy IgnorePg", "", 0, 0},
      {"Codrespostatef", "codrespostatef", "codrespostatef", "", "PKPg IgnoreMy", "", 0, 0},
      {"Header", "header", "header", "", "", "", 0, 0},
      {"Nsu", "nsu", "nsu", "", "", "", 0, 0},
      {"Rede", "rede", "rede", "", "", "", 0, 0},
      {"Datahoratransacaocancelada", "datahoratransacaocancelada", "datahoratransacaocancelada", "", "", "", 0, 0},
      {"Datahoratransacaocomprovante", "datahoratransacaocomprovante", "datahoratransacaocomprovante", "", "", "", 0, 0},
      {"Datahoratransacaohost", "datahoratransacaohost", "datahoratransacaohost", "", "", "", 0, 0},
      {"Datahoratransacaolocal", "datahoratransacaolocal", "datahoratransacaolocal", "", "", "", 0, 0},
      {"Bin", "bin", "bin", "", "", "", 0, 0},
      {"Valortotal", "valortotal", "valortotal", "", "", "", 0, 0},
      {"Debito", "debito", "debito", "", "", "", 0, 0},
      {"Credito", "credito", "credito", "", "", "", 0, 0},
      {"Voucher", "voucher", "voucher", "", "", "", 0, 0},
      {"Digitado", "digitado", "digitado", "", "", "", 0, 0},
      {"Parceladopor", "parceladopor", "parceladopor", "", "", "", 0, 0},
      {"Tipooperacao", "tipooperacao", "tipooperacao", "", "", "", 0, 0},
      {"Codcredenciadora", "codcredenciadora", "codcredenciadora", "", "", "", 0, 0},
      {"Cnpjcredenciadora", "cnpjcredenciadora", "cnpjcredenciadora", "", "", "", 0, 0},
      {"Bandeira", "bandeira", "bandeira", "", "", "", 0, 0},
      {"Autorizacao", "autorizacao", "autorizacao", "", "", "", 0, 0},
      {"Donocartao", "donocartao", "donocartao", "", "", "", 0, 0},
      {"Dataexpiracao", "dataexpiracao", "dataexpiracao", "", "", "", 0, 0},
      {"Ultimosquatrodigitos", "ultimosquatrodigitos", "ultimosquatrodigitos", "", "", "", 0, 0},
      {"Estabelecimento", "estabelecimento", "estabelecimento", "", "", "", 0, 0},
      {"Codigobandeirapadrao", "codigobandeirapadrao", "codigobandeirapadrao", "", "", "", 0, 0},
      {"Nsu_tef", "nsu_tef", "nsu_tef", "", "", "", 0, 0},
      {"Sucesso", "sucesso", "sucesso", "", "", "", 0, 0},
      {"Agencia", "agencia", "agencia", "", "", "", 0, 0},
      {"Agenciadc", "agenciadc", "agenciadc", "", "", "", 0, 0},
      {"Autenticacao", "autenticacao", "autenticacao", "", "", "", 0, 0},
      {"Arqbackup", "arqbackup", "arqbackup", "", "", "", 0, 0},
      {"Arqresppendente", "arqresppendente", "arqresppendente", "", "", "", 0, 0},
      {"Viaclientereduzida", "viaclientereduzida", "viaclientereduzida", "", "", "", 0, 0},
      {"Banco", "banco", "banco", "", "", "", 0, 0},
      {"Cheque", "cheque", "cheque", "", "", "", 0, 0},
      {"Chequedc", "chequedc", "chequedc", "", "", "", 0, 0},
      {"Cmc7", "cmc7", "cmc7", "", "", "", 0, 0},
      {"Cnfenviado", "cnfenviado", "cnfenviado", "", "", "", 0, 0},
      {"Codigoautorizacaotransacao", "codigoautorizacaotransacao", "codigoautorizacaotransacao", "", "", "", 0, 0},
      {"Codigooperadoracelular", "codigooperadoracelular", "codigooperadoracelular", "", "", "", 0, 0},
      {"Conta", "conta", "conta", "", "", "", 0, 0},
      {"Contadc", "contadc", "contadc", "", "", "", 0, 0},
      {"Datacheque", "datacheque", "datacheque", "", "", "", 0, 0},
      {"Datapredatado", "datapredatado", "datapredatado", "", "", "", 0, 0},
      {"Documentopessoa", "documentopessoa", "documentopessoa", "", "", "", 0, 0},
      {"Finalizacao", "finalizacao", "finalizacao", "", "", "", 0, 0},
      {"Moeda", "moeda", "moeda", "", "", "", 0, 0},
      {"Nomeadministradora", "nomeadministradora", "nomeadministradora", "", "", "", 0, 0},
      {"Nomeoperadoracelular", "nomeoperadoracelular", "nomeoperadoracelular", "", "", "", 0, 0},
      {"Nsutransacaocancelada", "nsutransacaocancelada", "nsutransacaocancelada", "", "", "", 0, 0},
      {"Numerolotetransacao", "numerolotetransacao", "numerolotetransacao", "", "", "", 0, 0},
      {"Numerorecargacelular", "numerorecargacelular", "numerorecargacelular", "", "", "", 0, 0},
      {"Qtdparcelas", "qtdparcelas", "qtdparcelas", "", "", "", 0, 0},
      {"Statustransacao", "statustransacao", "statustransacao", "", "", "", 0, 0},
      {"Textoespecialcliente", "textoespecialcliente", "textoespecialcliente", "", "", "", 0, 0},
      {"Textoespecialoperador", "textoespecialoperador", "textoespecialoperador", "", "", "", 0, 0},
      {"Tipopessoa", "tipopessoa", "tipopessoa", "", "", "", 0, 0},
      {"Tipotransacao", "tipotransacao", "tipotransacao", "", "", "", 0, 0},
      {"Trailer", "trailer", "trailer", "", "", "", 0, 0},
      {"Valororiginal", "valororiginal", "valororiginal", "", "", "", 0, 0},
      {"Valorrecargacelular", "valorrecargacelular", "valorrecargacelular", "", "", "", 0, 0},
      {"Saque", "saque", "saque", "", "", "", 0, 0},
      {"Desconto", "desconto", "desconto", "", "", "", 0, 0},
      {"Taxaservico", "taxaservico", "taxaservico", "", "", "", 0, 0},
      {"Documentovinculado", "documentovinculado", "documentovinculado", "", "", "", 0, 0},
      {"Tipoparcelamento", "tipoparcelamento", "tipoparcelamento", "", "", "", 0, 0},
      {"Imagemcomprovante1avia", "imagemcomprovante1avia", "imagemcomprovante1avia", "", "", "", 0, 0},
      {"Imagemcomprovante2avia", "imagemcomprovante2avia", "imagemcomprovante2avia", "", "", "", 0, 0},
      {"Datavencimento", "datavencimento", "datavencimento", "", "", "", 0, 0},
      {"Instituicao", "instituicao", "instituicao", "", "", "", 0, 0},
      {"Modalidadepagto", "modalidadepagto", "modalidadepagto", "", "", "", 0, 0},
      {"Modalidadepagtodescrita", "modalidadepagtodescrita", "modalidadepagtodescrita", "", "", "", 0, 0},
      {"Modalidadepagtoextenso", "modalidadepagtoextenso", "modalidadepagtoextenso", "", "", "", 0, 0},
      {"Codigoredeautorizada", "codigoredeautorizada", "codigoredeautorizada", "", "", "", 0, 0},
      {"Valorentradacdc", "valorentradacdc", "valorentradacdc", "", "", "", 0, 0},
      {"Dataentradacdc", "dataentradacdc", "dataentradacdc", "", "", "", 0, 0},
      {"Idpagamento", "idpagamento", "idpagamento", "", "", "", 0, 0},
      {"Idrespostafiscal", "idrespostafiscal", "idrespostafiscal", "", "", "", 0, 0},
      {"Serialpos", "serialpos", "serialpos", "", "", "", 0, 0},
      {"Confirmar", "confirmar", "confirmar", "", "", "", 0, 0},
      {"Qrcode", "qrcode", "qrcode", "", "", "", 0, 0},
      {"Idcarteiradigital", "idcarteiradigital", "idcarteiradigital", "", "", "", 0, 0},
      {"Nomecarteiradigital", "nomecarteiradigital", "nomecarteiradigital", "", "", "", 0, 0},
      {"Codigopsp", "codigopsp", "codigopsp", "", "", "", 0, 0},
      {"Transacaoaprovada", "transacaoaprovada", "transacaoaprovada", "", "", "", 0, 0},
      {"E2E", "e2e", "e2e", "", "", "", 0, 0},
  };
  bvtest::ConfereProps(m, props);
  for (const bv::PropertyMeta& p : m.Props) {
    // The mapping is read on the next line, so a property without one must stop the loop.
    ASSERT_TRUE(p.IsCampo()) << p.Name.toStdString();
    // No property declares a separate JSON name, so the record differs here from those whose wire
    // name is given apart from the column.
    EXPECT_EQ(p.campo->JsonName, QString()) << p.Name.toStdString();
  }

  const bv::EntityMeta& t = TTransacao::Meta();
  EXPECT_EQ(t.GetTabela(), nullptr);
  QStringList vistas;
  // Each property is joined with its two column names, so one comparison covers names, both sides
  // and order at once.
  for (const auto& p : t.Props)
    vistas << p.Name + u':' + p.GetNomeCampoPg() + u':' + p.GetNomeCampoMy();
  EXPECT_EQ(vistas, (QStringList{"Tipo:tipo:tipo", "Bandeira:bandeira:bandeira", "Operacao:operacao:operacao",
                                 "Valor:valor:valor", "Hora:hora:hora"}));
}

// Every plain copy of a TEF response into the stored result, each from its own source: texts, numbers,
// dates and flags given values no two share.
TEST(RespostaTEF, EveryCopyFromItsOwnSource)
{
  // The tables below pair each source member with its destination by member pointer. The same
  // table fills the source and later checks the result, so the two cannot drift apart.
  TKitTEFResp k;
  TRespostaTEF r;
  int n = 0;
  // Texts.
  const std::pair<QString TKitTEFRespCampos::*, QString TRespostaTEF::*> textos[] = {
      {&TKitTEFRespCampos::Header, &TRespostaTEF::Header},
      {&TKitTEFRespCampos::NSU, &TRespostaTEF::Nsu},
      {&TKitTEFRespCampos::Rede, &TRespostaTEF::Rede},
      {&TKitTEFRespCampos::BIN, &TRespostaTEF::Bin},
      {&TKitTEFRespCampos::Estabelecimento, &TRespostaTEF::Estabelecimento},
      {&TKitTEFRespCampos::CodigoBandeiraPadrao, &TRespostaTEF::Codigobandeirapadrao},
      {&TKitTEFRespCampos::NSU_TEF, &TRespostaTEF::Nsu_tef},
      {&TKitTEFRespCampos::Agencia, &TRespostaTEF::Agencia},
      {&TKitTEFRespCampos::AgenciaDC, &TRespostaTEF::Agenciadc},
      {&TKitTEFRespCampos::Autenticacao, &TRespostaTEF::Autenticacao},
      {&TKitTEFRespCampos::ArqBackup, &TRespostaTEF::Arqbackup},
      {&TKitTEFRespCampos::ArqRespPendente, &TRespostaTEF::Arqresppendente},
      {&TKitTEFRespCampos::Banco, &TRespostaTEF::Banco},
      {&TKitTEFRespCampos::Cheque, &TRespostaTEF::Cheque},
      {&TKitTEFRespCampos::ChequeDC, &TRespostaTEF::Chequedc},
      {&TKitTEFRespCampos::CMC7, &TRespostaTEF::Cmc7},
      {&TKitTEFRespCampos::CodigoAutorizacaoTransacao, &TRespostaTEF::Codigoautorizacaotransacao},
      {&TKitTEFRespCampos::CodigoOperadoraCelular, &TRespostaTEF::Codigooperadoracelular},
      {&TKitTEFRespCampos::Conta, &TRespostaTEF::Conta},
      {&TKitTEFRespCampos::ContaDC, &TRespostaTEF::Contadc},
      {&TKitTEFRespCampos::DocumentoPessoa, &TRespostaTEF::Documentopessoa},
      {&TKitTEFRespCampos::Finalizacao, &TRespostaTEF::Finalizacao},
      {&TKitTEFRespCampos::NomeAdministradora, &TRespostaTEF::Nomeadministradora},
      {&TKitTEFRespCampos::NomeOperadoraCelular, &TRespostaTEF::Nomeoperadoracelular},
      {&TKitTEFRespCampos::NSUTransacaoCancelada, &TRespostaTEF::Nsutransacaocancelada},
      {&TKitTEFRespCampos::NumeroRecargaCelular, &TRespostaTEF::Numerorecargacelular},
      {&TKitTEFRespCampos::StatusTransacao, &TRespostaTEF::Statustransacao},
      {&TKitTEFRespCampos::TextoEspecialCliente, &TRespostaTEF::Textoespecialcliente},
      {&TKitTEFRespCampos::TextoEspecialOperador, &TRespostaTEF::Textoespecialoperador},
      {&TKitTEFRespCampos::Trailer, &TRespostaTEF::Trailer},
      {&TKitTEFRespCampos::DocumentoVinculado, &TRespostaTEF::Documentovinculado},
      {&TKitTEFRespCampos::Instituicao, &TRespostaTEF::Instituicao},
      {&TKitTEFRespCampos::ModalidadePagto, &TRespostaTEF::Modalidadepagto},
      {&TKitTEFRespCampos::ModalidadePagtoDescrita, &TRespostaTEF::Modalidadepagtodescrita},
      {&TKitTEFRespCampos::ModalidadePagtoExtenso, &TRespostaTEF::Modalidadepagtoextenso},
      {&TKitTEFRespCampos::CodigoRedeAutorizada, &TRespostaTEF::Codigoredeautorizada},
      {&TKitTEFRespCampos::SerialPOS, &TRespostaTEF::Serialpos},
      {&TKitTEFRespCampos::QRCode, &TRespostaTEF::Qrcode},
      {&TKitTEFRespCampos::IdCarteiraDigital, &TRespostaTEF::Idcarteiradigital},
      {&TKitTEFRespCampos::NomeCarteiraDigital, &TRespostaTEF::Nomecarteiradigital},
      {&TKitTEFRespCampos::CodigoPSP, &TRespostaTEF::Codigopsp},
  };
  // The counter runs on through all the loops that follow, so values stay different between groups
  // as well as within one.
  for (const auto& [origem, destino] : textos)
    k.*origem = QStringLiteral("t%1").arg(++n);
  // These seven live in the nested card structure and need a table of their own, because a member
  // pointer is tied to its class.
  const std::pair<QString TKitTEFRespNFCeSAT::*, QString TRespostaTEF::*> cartao[] = {
      {&TKitTEFRespNFCeSAT::CodCredenciadora, &TRespostaTEF::Codcredenciadora},
      {&TKitTEFRespNFCeSAT::CNPJCredenciadora, &TRespostaTEF::Cnpjcredenciadora},
      {&TKitTEFRespNFCeSAT::Bandeira, &TRespostaTEF::Bandeira},
      {&TKitTEFRespNFCeSAT::Autorizacao, &TRespostaTEF::Autorizacao},
      {&TKitTEFRespNFCeSAT::DonoCartao, &TRespostaTEF::Donocartao},
      {&TKitTEFRespNFCeSAT::DataExpiracao, &TRespostaTEF::Dataexpiracao},
      {&TKitTEFRespNFCeSAT::UltimosQuatroDigitos, &TRespostaTEF::Ultimosquatrodigitos},
  };
  for (const auto& [origem, destino] : cartao)
    k.NFCeSAT.*origem = QStringLiteral("t%1").arg(++n);
  // Numbers.
  const std::pair<double TKitTEFRespCampos::*, double TRespostaTEF::*> valores[] = {
      {&TKitTEFRespCampos::ValorTotal, &TRespostaTEF::Valortotal},
      {&TKitTEFRespCampos::ValorOriginal, &TRespostaTEF::Valororiginal},
      {&TKitTEFRespCampos::ValorRecargaCelular, &TRespostaTEF::Valorrecargacelular},
      {&TKitTEFRespCampos::Saque, &TRespostaTEF::Saque},
      {&TKitTEFRespCampos::Desconto, &TRespostaTEF::Desconto},
      {&TKitTEFRespCampos::TaxaServico, &TRespostaTEF::Taxaservico},
      {&TKitTEFRespCampos::ValorEntradaCDC, &TRespostaTEF::Valorentradacdc},
  };
  // A quarter is exact in binary, so the copied numbers can be compared for equality without a
  // tolerance.
  for (const auto& [origem, destino] : valores)
    k.*origem = ++n + 0.25;
  const std::pair<int32_t TKitTEFRespCampos::*, int32_t TRespostaTEF::*> inteiros[] = {
      {&TKitTEFRespCampos::Moeda, &TRespostaTEF::Moeda},
      {&TKitTEFRespCampos::QtdParcelas, &TRespostaTEF::Qtdparcelas},
      {&TKitTEFRespCampos::TipoTransacao, &TRespostaTEF::Tipotransacao},
      {&TKitTEFRespCampos::TipoParcelamento, &TRespostaTEF::Tipoparcelamento},
      {&TKitTEFRespCampos::IdPagamento, &TRespostaTEF::Idpagamento},
      {&TKitTEFRespCampos::IdRespostaFiscal, &TRespostaTEF::Idrespostafiscal},
  };
  for (const auto& [origem, destino] : inteiros)
    k.*origem = ++n;
  // Date-times, kept whole; dates, kept as the day.
  const std::pair<TDateTime TKitTEFRespCampos::*, TDateTime TRespostaTEF::*> momentos[] = {
      {&TKitTEFRespCampos::DataHoraTransacaoCancelada, &TRespostaTEF::Datahoratransacaocancelada},
      {&TKitTEFRespCampos::DataHoraTransacaoComprovante, &TRespostaTEF::Datahoratransacaocomprovante},
      {&TKitTEFRespCampos::DataHoraTransacaoHost, &TRespostaTEF::Datahoratransacaohost},
      {&TKitTEFRespCampos::DataHoraTransacaoLocal, &TRespostaTEF::Datahoratransacaolocal},
  };
  // Noon is added so that a conversion that dropped the time would be seen.
  for (const auto& [origem, destino] : momentos)
    k.*origem = TDateTime(46000 + ++n + 0.5);
  const std::pair<TDateTime TKitTEFRespCampos::*, TDate TRespostaTEF::*> dias[] = {
      {&TKitTEFRespCampos::DataCheque, &TRespostaTEF::Datacheque},
      {&TKitTEFRespCampos::DataPreDatado, &TRespostaTEF::Datapredatado},
      {&TKitTEFRespCampos::DataVencimento, &TRespostaTEF::Datavencimento},
      {&TKitTEFRespCampos::DataEntradaCDC, &TRespostaTEF::Dataentradacdc},
  };
  // Three quarters of a day are added, so that rounding to the nearest day would give the next
  // one. Only cutting off the time gives the expected value.
  for (const auto& [origem, destino] : dias)
    k.*origem = TDateTime(46000 + ++n + 0.75);
  // One call converts everything. The batch number is left out of the tables because it is
  // narrowed from 64 to 32 bits and has a test of its own.
  r.FromKitTEFResp(k);
  for (const auto& [origem, destino] : textos)
    EXPECT_EQ(r.*destino, k.*origem);
  for (const auto& [origem, destino] : cartao)
    EXPECT_EQ(r.*destino, k.NFCeSAT.*origem);
  for (const auto& [origem, destino] : valores)
    EXPECT_EQ(r.*destino, k.*origem);
  for (const auto& [origem, destino] : inteiros)
    EXPECT_EQ(r.*destino, k.*origem);
  for (const auto& [origem, destino] : momentos)
    EXPECT_EQ(double(r.*destino), double(k.*origem));
  // The destination holds a day only, so the expected value is the source without its fraction.
  for (const auto& [origem, destino] : dias)
    EXPECT_EQ((r.*destino).Val, std::floor((k.*origem).Val));

  // Flags, one at a time: each reaches its own column only.
  const std::pair<bool TKitTEFRespCampos::*, bool TRespostaTEF::*> flags[] = {
      {&TKitTEFRespCampos::Debito, &TRespostaTEF::Debito},
      {&TKitTEFRespCampos::Credito, &TRespostaTEF::Credito},
      {&TKitTEFRespCampos::Voucher, &TRespostaTEF::Voucher},
      {&TKitTEFRespCampos::Digitado, &TRespostaTEF::Digitado},
      {&TKitTEFRespCampos::Sucesso, &TRespostaTEF::Sucesso},
      {&TKitTEFRespCampos::ViaClienteReduzida, &TRespostaTEF::Viaclientereduzida},
      {&TKitTEFRespCampos::CNFEnviado, &TRespostaTEF::Cnfenviado},
      {&TKitTEFRespCampos::Confirmar, &TRespostaTEF::Confirmar},
  };
  // A flag has just two values, so distinct ones cannot be given as above. Setting one at a time
  // and reading all the columns shows both a missing copy and a crossed one.
  for (const auto& [ligada, alvo] : flags) {
    TKitTEFResp so;
    so.*ligada = true;
    TRespostaTEF d;
    d.FromKitTEFResp(so);
    // The expected value is true only where the column's own source is the one switched on. The
    // running number in the message tells which of the combinations failed.
    for (const auto& [outra, coluna] : flags)
      EXPECT_EQ(d.*coluna, outra == ligada) << ++n;
    // The base response is approved exactly when it succeeded.
    EXPECT_EQ(d.Transacaoaprovada, ligada == &TKitTEFRespCampos::Sucesso) << n;
  }
}

TEST_F(Registros, AResponseIsStoredWithItsInstalmentsAndItsCardData)
{
  TKitTEFResp k;
  k.Header = "CRT";
  k.NSU = "123";
  k.ParceladoPor = parcLoja;
  k.TipoOperacao = opPreDatado;
  k.ImagemComprovante1aVia = {"LINHA 1", "LINHA 2"};
  k.NumeroLoteTransacao = 4294967296LL + 5; // above 32 bits: its low half
  k.TipoPessoa = 'F';
  // The half day must be gone after the conversion, since the column holds a date.
  k.DataCheque = bv::EncodeDate(2026, 3, 4).Val + 0.5;
  k.NFCeSAT.Autorizacao = "AUT1";
  k.NFCeSAT.CNPJCredenciadora = "01027058000191";
  k.NFCeSAT.Bandeira = "02";
  k.Sucesso = true;
  k.Parcelas = {{bv::EncodeDate(2026, 4, 1), 50, "P1"}, {bv::EncodeDate(2026, 5, 1), 60.5, "P2"}};

  TRespostaTEF r;
  // The four fields set here have no source in the response, so the conversion must leave them
  // alone. This is what allows a record already saved to be filled again without losing its key.
  r.E2E = "E2E-KEEP";
  r.Id = 7;
  r.Empresa_id = 3;
  r.Codrespostatef = 41;
  r.FromKitTEFResp(k);
  EXPECT_EQ(r.E2E, "E2E-KEEP");
  EXPECT_EQ(r.Id, 7);
  EXPECT_EQ(r.Empresa_id, 3);
  EXPECT_EQ(r.Codrespostatef, 41);
  // The key goes back to 0 so that the save below inserts a new row. With 41 in it, the record
  // would count as already stored.
  r.Codrespostatef = 0;
  EXPECT_EQ(r.Parceladopor, "Loja");
  EXPECT_EQ(r.Tipooperacao, "PreDatado");
  // Each line gets its own CR and LF, the last one too, and a receipt without lines gives an empty
  // text with no line break in it.
  EXPECT_EQ(r.Imagemcomprovante1avia, "LINHA 1\r\nLINHA 2\r\n");
  EXPECT_EQ(r.Imagemcomprovante2avia, "");
  // 4294967296 is 2 to the 32nd power, so of 4294967301 only 5 is left in the low half.
  EXPECT_EQ(r.Numerolotetransacao, 5);
  // Its low 32 bits whole, the sign bit included.
  for (const auto& [lote, guardado] :
       {std::pair<int64_t, int32_t>{3000000000LL, -1294967296}, {2147483648LL, INT32_MIN}, {2147483647LL, INT32_MAX}}) {
    // 3000000000 does not fit a signed 32-bit number, and its low bits read as 3000000000 -
    // 4294967296 = -1294967296. The value is neither limited to the maximum nor refused.
    TKitTEFResp l;
    l.NumeroLoteTransacao = lote;
    TRespostaTEF d;
    d.FromKitTEFResp(l);
    EXPECT_EQ(d.Numerolotetransacao, guardado) << lote;
  }
  EXPECT_EQ(r.Tipopessoa, "F");
  EXPECT_EQ(r.Datacheque.Val, bv::EncodeDate(2026, 3, 4).Val);
  EXPECT_TRUE(r.Transacaoaprovada);

  // The field is emptied to see how an empty text is stored; the query below tells it apart from
  // null.
  r.E2E.clear();
  // Saving writes the new key back into the record, and the instalments below need it. The result
  // must therefore be saved before them.
  TController_RespostaTEF::Salvar(r);
  ASSERT_GT(r.Codrespostatef, 0);
  for (const auto& p : k.Parcelas) {
    TParcelasTef t;
    // The parent key is set by the caller, because an instalment of a response knows nothing of
    // the stored row. The conversion on the next line keeps it.
    t.Codrespostatef = r.Codrespostatef;
    t.FromKitTEFRespParcela(p);
    TController_ParcelasTef::Salvar(t);
    EXPECT_GT(t.Codparcelastef, 0);
  }
  // Ordering by the instalment key makes the text follow the order of saving. The amounts are
  // double precision, so 50 prints without decimals.
  EXPECT_EQ(
      Texto(QStringLiteral("select string_agg(nsuparcela || ' ' || to_char(vencimento, 'YYYY-MM-DD') || ' ' || valor, "
                           "',' order by codparcelastef) from parcelastef where codrespostatef = :Codrespostatef"),
            {{"Codrespostatef", r.Codrespostatef}}),
      "P1 2026-04-01 50,P2 2026-05-01 60.5");
  // A null would appear as <null> before the bar. The empty text there shows that this column
  // keeps an empty value as empty.
  EXPECT_EQ(
      Texto(QStringLiteral("select coalesce(e2e, '<null>') || '|' || numerolotetransacao from respostatef "
                           "where codrespostatef = :Codrespostatef"),
            {{"Codrespostatef", r.Codrespostatef}}),
      "|5");

  auto lido = TController_RespostaTEF::Get(r.Codrespostatef);
  EXPECT_EQ(lido->Nsu, "123");
  EXPECT_EQ(lido->Imagemcomprovante1avia, r.Imagemcomprovante1avia);
  // Saved again under its key, the row is updated, never repeated.
  lido->Nsu = "456";
  TController_RespostaTEF::Salvar(*lido);
  EXPECT_EQ(lido->Codrespostatef, r.Codrespostatef);
  // The highest key in the table is still that of the first save, so no second row was made, and
  // the inner query shows that the row itself has the new value.
  EXPECT_EQ(Texto(QStringLiteral("select max(codrespostatef) || '|' || (select nsu from respostatef where codrespostatef = "
                                 ":Codrespostatef) from respostatef"),
                  {{"Codrespostatef", r.Codrespostatef}}),
            QString::number(r.Codrespostatef) + QStringLiteral("|456"));
  auto cartao = TController_RespostaTEF::GetDadosCartao(r.Codrespostatef);
  // The key comes along with the three card values, so the result can still be tied to its row
  // although the rest stays empty.
  EXPECT_EQ(cartao->Codrespostatef, r.Codrespostatef);
  EXPECT_EQ(cartao->Autorizacao, "AUT1");
  EXPECT_EQ(cartao->Cnpjcredenciadora, "01027058000191");
  EXPECT_EQ(cartao->Bandeira, "02");
  EXPECT_EQ(cartao->Nsu, ""); // only the four columns
  EXPECT_EQ(cartao->Header, "");

  // A key without a row gives an empty record and not a null pointer. Callers recognise the case
  // by the key being 0.
  auto nenhum = TController_RespostaTEF::Get(999999);
  EXPECT_EQ(nenhum->Codrespostatef, 0);
  EXPECT_FALSE(nenhum->Sucesso);

  // Deleting the result deletes its instalments.
  Exec(QStringLiteral("delete from respostatef where codrespostatef = :Codrespostatef"),
       {{"Codrespostatef", r.Codrespostatef}});
  // Both instalments were stored above and nothing deletes them directly, so the foreign key's
  // cascade must have removed them.
  EXPECT_EQ(Numero("select count(*) from parcelastef"), 0);
}

// A new record, and the one a key without a row reads, hold 0, empty texts, false and date 0 in every property.
TEST_F(Registros, ANewRecordAndOneOfAKeyWithoutARowAreEmptyThroughout)
{
  // This returns the names of the properties that are not empty. Going through the metadata means
  // that a property added to the record is covered without a change here.
  const auto cheios = [](TRespostaTEF& r) {
    QStringList nomes;
    for (const bv::PropertyMeta& p : TRespostaTEF::Meta().Props) {
      // The address comes without a type, so each cast below must match the C++ type that the
      // property's kind stands for.
      void* a = p.Addr(r);
      bool vazio = false;
      switch (p.Kind) {
      case bv::PropKind::Integer: vazio = *static_cast<int32_t*>(a) == 0; break;
      case bv::PropKind::Double: vazio = *static_cast<double*>(a) == 0; break;
      case bv::PropKind::Boolean: vazio = !*static_cast<bool*>(a); break;
      case bv::PropKind::String: vazio = static_cast<QString*>(a)->isEmpty(); break;
      case bv::PropKind::Date: vazio = static_cast<TDate*>(a)->Val == 0; break;
      case bv::PropKind::DateTime: vazio = static_cast<TDateTime*>(a)->Val == 0; break;
      // A kind not listed fails the test, and the property is also reported as filled, because the
      // flag stays false. A new kind has to get its own case with the right type.
      default: ADD_FAILURE() << p.Name.toStdString() << ": a kind the record does not use";
      }
      if (!vazio) nomes << p.Name;
    }
    return nomes;
  };
  TRespostaTEF nova;
  EXPECT_EQ(cheios(nova), QStringList());
  // The table holds a filled row, so a read that took any row instead of the one asked for would
  // bring back values.
  Exec(QStringLiteral("insert into respostatef (nsu, sucesso, valortotal, moeda, datacheque) values "
                      "('1', true, 5, 2, '2026-01-02')"));
  EXPECT_EQ(cheios(*TController_RespostaTEF::Get(999999)), QStringList());
  // The card data of a row filled throughout: its four columns and nothing else.
  Exec(QStringLiteral("insert into respostatef (header, nsu, rede, bin, sucesso, valortotal, moeda, datacheque, "
                      "datahoratransacaolocal, autorizacao, cnpjcredenciadora, bandeira) values ('CRT', '2', 'REDE', "
                      "'123456', true, 5, 2, '2026-01-02', '2026-01-02 10:00', 'AUT', '01027058000191', '02')"));
  // The key is looked up through the row's own number, since the sequence does not start again
  // between tests.
  const int chave = int(Numero("select codrespostatef from respostatef where nsu = '2'"));
  // The names come in the order the record declares them, not in the order of the insert or of the
  // query.
  EXPECT_EQ(cheios(*TController_RespostaTEF::GetDadosCartao(chave)),
            (QStringList{QStringLiteral("Codrespostatef"), QStringLiteral("Cnpjcredenciadora"), QStringLiteral("Bandeira"),
                         QStringLiteral("Autorizacao")}));
}

// The tables as the update steps create them: the results' columns in their order with their types, its
// serial key, the columns of the rows that point at a result, and the instalments' table with its key and
// its foreign key that deletes them with their result.
TEST_F(Registros, TheTablesAsCreated)
{
  // Each column becomes its name, its type and, where it applies, "not null", in table order.
  // Limiting the query to the current schema keeps out tables of the same name in other schemas.
  const auto colunas = [](const char* tabela) {
    return Texto(QStringLiteral("select string_agg(column_name || ' ' || data_type || case when is_nullable = 'NO' "
                                "then ' not null' else '' end, ', ' order by ordinal_position) from "
                                "information_schema.columns where table_schema = current_schema() and table_name = :t"),
                 {{"t", QString::fromLatin1(tabela)}});
  };
  // The table is wider than what the mapping uses on this side: "id" exists here although the
  // record ignores it on PostgreSQL, and "comprovanteimpresso" at the end has no property at all.
  EXPECT_EQ(colunas("respostatef"),
            "codrespostatef integer not null, header text, id integer, nsu text, rede text, "
            "datahoratransacaocancelada timestamp without time zone, datahoratransacaocomprovante timestamp "
            "without time zone, datahoratransacaohost timestamp without time zone, datahoratransacaolocal "
            "timestamp without time zone, bin text, valortotal double precision, debito boolean, credito boolean, "
            "voucher boolean, digitado boolean, parceladopor text, tipooperacao text, codcredenciadora text, "
            "cnpjcredenciadora text, bandeira text, autorizacao text, donocartao text, dataexpiracao text, "
            "ultimosquatrodigitos text, estabelecimento text, codigobandeirapadrao text, nsu_tef text, sucesso "
            "boolean, agencia text, agenciadc text, autenticacao text, arqbackup text, arqresppendente text, "
            "viaclientereduzida boolean, banco text, cheque text, chequedc text, cmc7 text, cnfenviado boolean, "
            "codigoautorizacaotransacao text, codigooperadoracelular text, conta text, contadc text, datacheque "
            "date, datapredatado date, documentopessoa text, finalizacao text, moeda integer, nomeadministradora "
            "text, nomeoperadoracelular text, nsutransacaocancelada text, numerolotetransacao integer, "
            "numerorecargacelular text, qtdparcelas integer, statustransacao text, textoespecialcliente text, "
            "textoespecialoperador text, tipopessoa text, tipotransacao integer, trailer text, valororiginal "
            "double precision, valorrecargacelular double precision, saque double precision, desconto double "
            "precision, taxaservico double precision, documentovinculado text, tipoparcelamento integer, "
            "imagemcomprovante1avia text, imagemcomprovante2avia text, datavencimento date, instituicao text, "
            "modalidadepagto text, modalidadepagtodescrita text, modalidadepagtoextenso text, "
            "codigoredeautorizada text, valorentradacdc double precision, dataentradacdc date, idpagamento "
            "integer, idrespostafiscal integer, serialpos text, confirmar boolean, qrcode text, idcarteiradigital "
            "text, nomecarteiradigital text, codigopsp text, transacaoaprovada boolean, e2e text, "
            "comprovanteimpresso timestamp without time zone");
  // The reference to the result may be null here, so the database itself accepts an instalment
  // without one.
  EXPECT_EQ(colunas("parcelastef"), "codparcelastef integer not null, codrespostatef integer, vencimento timestamp "
                                    "without time zone, valor double precision, nsuparcela text");
  // The condition joins "cod" with the table's name and so picks each table's own key. A default
  // taken from a sequence is what lets an insert leave the key out and receive a new one.
  EXPECT_EQ(Texto("select string_agg(table_name || ' ' || column_default, ', ' order by table_name) from "
                  "information_schema.columns where table_schema = current_schema() and column_name = 'cod' || "
                  "table_name and table_name in ('respostatef', 'parcelastef')"),
            "parcelastef nextval('parcelastef_codparcelastef_seq'::regclass), "
            "respostatef nextval('respostatef_codrespostatef_seq'::regclass)");
  // The pattern with a trailing wildcard also finds the column for a cancellation's result, which
  // only one of the four tables has.
  EXPECT_EQ(Texto("select string_agg(table_name || '.' || column_name || ' ' || data_type, ', ' order by table_name, "
                  "column_name) from information_schema.columns where table_schema = current_schema() and "
                  "column_name like 'codrespostatef%' and table_name in ('pgtomovimentoecf', 'operadordecaixa', "
                  "'recargacelular', 'pagamentoparcial')"),
            "operadordecaixa.codrespostatef integer, pagamentoparcial.codrespostatef integer, "
            "pgtomovimentoecf.codrespostatef integer, pgtomovimentoecf.codrespostatefcancelamento integer, "
            "recargacelular.codrespostatef integer");
  // The left join keeps the primary keys, which have no update or delete rule, and the coalesce
  // leaves their rule text out. For the foreign key the pair reads as update, then delete: CASCADE
  // applies to deletion only.
  EXPECT_EQ(Texto("select string_agg(c.conname || ' ' || c.contype::text || coalesce(' ' || r.update_rule || '/' || "
                  "r.delete_rule, ''), ', ' order by c.conname) from pg_constraint c left join "
                  "information_schema.referential_constraints r on r.constraint_name = c.conname and "
                  "r.constraint_schema = current_schema() where c.connamespace = current_schema()::regnamespace "
                  "and c.conrelid in ('respostatef'::regclass, 'parcelastef'::regclass)"),
            "fkparcelastef_respostatef f NO ACTION/CASCADE, pkparcelastef p, pkrespostatef p");
}

// An instalment row: PostgreSQL only under alias p, its key and the stored answer's foreign key; as JSON its
// column names in the record's order.
TEST(ParcelasTef, MappingWholeAndJson)
{
  const bv::EntityMeta& m = TParcelasTef::Meta();
  ASSERT_NE(m.GetTabela(), nullptr);
  EXPECT_EQ(m.GetTabela()->NamePg + u'|' + m.GetTabela()->NameMy + u'|' + m.GetTabela()->Alias,
            QStringLiteral("parcelastef||p"));
  // The MySQL column is empty in each row and the key markers are for PostgreSQL only, which
  // agrees with the table having no name on the other side.
  const bvtest::PropEsperada props[] = {{"Codparcelastef", "codparcelastef", "", "p", "PKPg", "", 0, 0},
                                        {"Codrespostatef", "codrespostatef", "", "p", "FKPg", "", 0, 0},
                                        {"Vencimento", "vencimento", "", "p", "", "", 0, 0},
                                        {"Valor", "valor", "", "p", "", "", 0, 0},
                                        {"Nsuparcela", "nsuparcela", "", "p", "", "", 0, 0}};
  bvtest::ConfereProps(m, props);
  TParcelasTef t;
  t.Codparcelastef = 3;
  t.Codrespostatef = 9;
  t.Valor = 12.5;
  t.Nsuparcela = QStringLiteral("P1");
  const QString json = t.ToJSON();
  // The list holds the position of each member in the text, taken in the expected order. If the
  // positions are already ascending, the members were written in that order.
  QStringList chaves;
  for (const char* c : {"codparcelastef", "codrespostatef", "vencimento", "valor", "nsuparcela"})
    chaves << QString::number(json.indexOf(QStringLiteral("\"%1\":").arg(QLatin1String(c))));
  // A position of -1 means that the member was not found, and it is checked first because a
  // missing first member would otherwise still look sorted.
  EXPECT_FALSE(chaves.contains(QStringLiteral("-1"))) << json.toStdString();
  QStringList ordenadas = chaves;
  // The positions are kept as text, so they are compared as numbers: as text, "100" would come
  // before "20".
  std::sort(ordenadas.begin(), ordenadas.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
  EXPECT_EQ(chaves, ordenadas) << json.toStdString();
  EXPECT_TRUE(json.contains(QStringLiteral("\"valor\":12.5")) && json.contains(QStringLiteral("\"nsuparcela\":\"P1\"")))
      << json.toStdString();
  // An instalment of a response replaces the three values and keeps both keys.
  t.FromKitTEFRespParcela(TKitTEFRespParcela{bv::EncodeDate(2026, 6, 1), 7.5, QStringLiteral("P9")});
  // The keys 3 and 9 are still those set before the conversion, while the amount went from 12.5 to
  // 7.5 and the number from P1 to P9.
  EXPECT_EQ(QStringLiteral("%1|%2|%3|%4|%5")
                .arg(t.Codparcelastef)
                .arg(t.Codrespostatef)
                .arg(t.Vencimento.Val)
                .arg(t.Valor)
                .arg(t.Nsuparcela),
            QStringLiteral("3|9|%1|7.5|P9").arg(bv::EncodeDate(2026, 6, 1).Val));
}

// On MySQL the stored results' data-access object works on a connection of its own; on PostgreSQL it shares
// the caller's.
TEST(RespostaTEFDao, OpensItsOwnMySqlConnection)
{
  bvtest::ConfereDaoPropriaNoMySql<TController_RespostaTEF>();
}

// On the cloud side a result is saved under the company and the new id of its own row: the save names no
// company of its own.
TEST(RespostaTEFMy, ASaveKeepsTheRecordsCompany)
{
  const auto c = bvtest::OpenConnection(bvtest::My());
  // The table comes from the project's own MySQL script, so the save is tried against the real
  // definition and not a copy written for the test.
  bvtest::ExecutaScript(*c, QStringLiteral(BV_SOURCE_DIR "/sql/mysql/respostatef.sql"), {QStringLiteral("respostatef")});
  TRespostaTEF r;
  r.Empresa_id = 5;
  r.Nsu = QStringLiteral("77");
  // The connection is passed in, so the row is written where the next query looks for it.
  TController_RespostaTEF::Salvar(r, c.get());
  // On this side the new key arrives in Id. Codrespostatef is the PostgreSQL key and is ignored
  // here.
  ASSERT_GT(r.Id, 0);
  EXPECT_EQ(r.Empresa_id, 5);
  // The row is found by the new id alone, and the company is read from the database too, since the
  // record could keep 5 while the row held something else.
  EXPECT_EQ(bvtest::Texto(*c, QStringLiteral("select concat(empresa_id, '|', nsu) from respostatef where id = :id"),
                          {{"id", r.Id}}),
            QStringLiteral("5|77"));
}

// Every instalment kind and operation kind of a response is stored as its own text, and the person kind as
// exactly its one character, a blank one too.
TEST(RespostaTEF, InstalmentAndOperationKindsAsTheirTexts)
{
  const std::pair<TKitTEFRespParceladoPor, const char*> parcelados[] = {
      {parcNenhum, "Nenhum"}, {parcADM, "ADM"}, {parcLoja, "Loja"}};
  const std::pair<TKitTEFRespTipoOperacao, const char*> operacoes[] = {
      {opOutras, "Outras"}, {opAvista, "Avista"}, {opParcelado, "Parcelado"}, {opPreDatado, "PreDatado"}};
  // A new response and a new record are used for each kind, so no text can be left over from the
  // one before.
  for (const auto& [parcelado, texto] : parcelados) {
    TKitTEFResp k;
    k.ParceladoPor = parcelado;
    TRespostaTEF r;
    r.FromKitTEFResp(k);
    EXPECT_EQ(r.Parceladopor, QString::fromLatin1(texto));
  }
  for (const auto& [operacao, texto] : operacoes) {
    TKitTEFResp k;
    k.TipoOperacao = operacao;
    TRespostaTEF r;
    r.FromKitTEFResp(k);
    EXPECT_EQ(r.Tipooperacao, QString::fromLatin1(texto));
  }
  // The blank is the person kind of an empty response. It is stored as a text of one blank, so
  // code that looks for an unset kind must not expect an empty text.
  for (const auto& [pessoa, texto] : {std::pair<char, const char*>{'J', "J"}, {' ', " "}}) {
    TKitTEFResp k;
    k.TipoPessoa = pessoa;
    TRespostaTEF r;
    r.FromKitTEFResp(k);
    EXPECT_EQ(r.Tipopessoa, QString::fromLatin1(texto)) << pessoa;
  }
}

TEST(Transacao, ShortView)
{
  TRespostaTEF r;
  // The three texts come with blanks around them, and the short view has to remove these without
  // touching the ones inside, as in "Credito a vista".
  r.Modalidadepagto = " 01 ";
  r.Modalidadepagtodescrita = " VISA ";
  r.Modalidadepagtoextenso = " Credito a vista ";
  r.Valortotal = 12.5;
  // The 59 seconds would turn the minute into 06 if the time were rounded. The expected "14:05"
  // shows that they are simply dropped.
  r.Datahoratransacaolocal = bv::EncodeDate(2026, 1, 2).Val + bv::EncodeTime(14, 5, 59).Val;
  auto t = r.ToTransacao();
  EXPECT_EQ(t->Tipo, "01");
  EXPECT_EQ(t->Bandeira, "VISA");
  EXPECT_EQ(t->Operacao, "Credito a vista");
  EXPECT_DOUBLE_EQ(t->Valor, 12.5);
  EXPECT_EQ(t->Hora, "14:05");
  // The hour in two digits, a morning one too.
  for (const auto& [h, n, hora] : {std::tuple<int, int, const char*>{9, 7, "09:07"}, {0, 0, "00:00"}}) {
    // The second case is midnight, where the time part is 0 plus half a minute. The hour must
    // still be written as "00" and not left out.
    r.Datahoratransacaolocal = bv::EncodeDate(2026, 1, 2).Val + bv::EncodeTime(h, n, 30).Val;
    EXPECT_EQ(r.ToTransacao()->Hora, hora);
  }
}

} // namespace

} // namespace test_resposta
