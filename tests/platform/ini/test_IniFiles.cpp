/*
 * Checks how INI text is read and written, through TIniFile on disk and TMemIniFile in memory. A
 * test typically puts raw bytes in a file of its own, calls the object under test, then compares
 * the values returned or the exact bytes left on disk. Statement order matters: one TIniFile often
 * lives through several changes to its file, and later expectations build on earlier writes.
 */
#include "platform/ini/IniFiles.h"

#include "support/bvTestDb.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace test_IniFiles {

using bv::ini::EIniFileException;
using bv::ini::TIniFile;

namespace {

// Escreve and Le go around TIniFile and open without text mode, so line endings, the byte order
// mark and the encoding are compared byte for byte.
class IniFiles : public ::testing::Test {
protected:
  void SetUp() override
  {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The running test's name gives each test its own path, e.g. IntegersAndBooleans uses
    // /IntegersAndBooleans.ini under the temporary folder.
    arquivo = bvtest::TempDir() + QStringLiteral("/%1.ini").arg(QString::fromUtf8(info->name()));
    // A file left by an earlier run would break the test that needs it absent at the start.
    QFile::remove(arquivo);
  }
  // Replaces the whole content, since WriteOnly truncates. The bytes are flushed when f is
  // destroyed, so they are on disk when the helper returns. A failed ASSERT leaves only this
  // helper, not the calling test.
  void Escreve(const QByteArray& bytes)
  {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // Gives an empty array for a missing file as well as for an empty one, so absence has to be
  // checked with QFile::exists.
  QByteArray Le()
  {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QString arquivo;
};

TEST_F(IniFiles, MissingFileReadsDefaultsAndFirstWriteCreatesIt)
{
  TIniFile ini(arquivo);
  EXPECT_EQ(ini.ReadString("bd", "host", "127.0.0.1"), "127.0.0.1");
  EXPECT_EQ(ini.ReadString("bd", "host"), "");
  EXPECT_EQ(ini.ReadInteger("dadosbanco", "porta", 5432), 5432);
  EXPECT_FALSE(ini.SectionExists("bd"));
  EXPECT_TRUE(ini.ReadSections().isEmpty());
  // Reading alone must not create the file; only the first write does.
  EXPECT_FALSE(QFile::exists(arquivo));

  ini.WriteString("nfce", "codcaixa", "3");
  EXPECT_EQ(Le(), "[nfce]\ncodcaixa=3\n");
  ini.WriteString("bd", "nome", "taliscope");
  // A new section is set apart from the one before it by a blank line, and a file created here
  // gets plain \n endings.
  EXPECT_EQ(Le(), "[nfce]\ncodcaixa=3\n\n[bd]\nnome=taliscope\n");
}

TEST_F(IniFiles, SectionsAndKeysIgnoreCaseAndBlanks)
{
  Escreve(
      "; estação 1\r\n[NFCE]\r\n  IMPRESSORA =  Epson TM-T20 \r\nCaixa=2\r\n\r\n[bd]\r\nhost=10.0.0.5\r\n");
  TIniFile ini(arquivo);
  // Blanks before the key and at both ends of the value are dropped, while the one inside "Epson
  // TM-T20" stays.
  EXPECT_EQ(ini.ReadString("nfce", "impressora"), "Epson TM-T20");
  EXPECT_EQ(ini.ReadString(" Nfce ", "CAIXA"), "2");
  EXPECT_EQ(ini.ReadString("BD", "Host"), "10.0.0.5");
  EXPECT_EQ(ini.ReadString("bd", "impressora", "x"), "x"); // keys belong to their section
  EXPECT_TRUE(ini.ValueExists("nfce", "Impressora"));
  EXPECT_FALSE(ini.ValueExists("nfce", "host"));
  // Lookups ignore case, but listings give names as spelled in the file, in file order.
  EXPECT_EQ(ini.ReadSections(), QStringList({"NFCE", "bd"}));
  EXPECT_EQ(ini.ReadSection("nfce"), QStringList({"IMPRESSORA", "Caixa"}));
}

TEST_F(IniFiles, ValuesReadAsWritten)
{
  Escreve("[s]\n"
          "aspas=\"  com espaços \"\n"
          "simples='x'\n"
          "meia=\"abc\n"
          "igual=a=b=c\n"
          "vazio=\n"
          "barra=C:\\pasta\\arquivo.txt\n"
          ";comentada=1\n"
          "dup=primeira\n"
          "dup=segunda\n"
          "[S]\n"
          "outra=2\n");
  TIniFile ini(arquivo);
  // The quotes go and the blanks they enclose survive; without quotes these would be trimmed.
  EXPECT_EQ(ini.ReadString("s", "aspas"), "  com espaços ");
  EXPECT_EQ(ini.ReadString("s", "simples"), "x");
  // A quote with no partner is part of the value.
  EXPECT_EQ(ini.ReadString("s", "meia"), "\"abc");
  // Only the first = separates key from value, so the rest stays in the value.
  EXPECT_EQ(ini.ReadString("s", "igual"), "a=b=c");
  // A key present with nothing after = counts as found, so the default is not used.
  EXPECT_EQ(ini.ReadString("s", "vazio", "padrao"), "");
  EXPECT_EQ(ini.ReadString("s", "barra"), "C:\\pasta\\arquivo.txt");
  EXPECT_EQ(ini.ReadString("s", "comentada", "nada"), "nada");
  EXPECT_EQ(ini.ReadString("s", "dup"), "primeira");
  // Only the first section of a name counts.
  EXPECT_EQ(ini.ReadString("s", "outra", "nada"), "nada");
}

TEST_F(IniFiles, WritesKeepEveryOtherLine)
{
  Escreve("; cabeçalho\r\n[bd]\r\nHOST = 10.0.0.5\r\nnome=loja\r\n\r\n[dadosbanco]\r\nporta=5432\r\n");
  TIniFile ini(arquivo);
  ini.WriteString("BD", "host", "servidor");             // replaced in place, key keeps its spelling
  ini.WriteString("bd", "usuario", "pdv");               // added at the end of its section
  ini.WriteString("dadosbanco", "senha", " com espaço"); // values go as given
  ini.WriteInteger("dadosbanco", "porta", 5433);
  EXPECT_EQ(Le(), "; cabeçalho\r\n[bd]\r\nHOST=servidor\r\nnome=loja\r\nusuario=pdv\r\n\r\n"
                  "[dadosbanco]\r\nporta=5433\r\nsenha= com espaço\r\n");
  // The leading blank is on disk, as checked above, but reading trims it because the value has no
  // quotes.
  EXPECT_EQ(ini.ReadString("dadosbanco", "senha"), "com espaço");

  ini.DeleteKey("BD", "Nome");
  // Deleting a key that does not exist changes nothing and does not throw.
  ini.DeleteKey("bd", "naoexiste");
  ini.EraseSection("DADOSBANCO");
  // The blank line before the erased header stays, as it comes before that section.
  EXPECT_EQ(Le(), "; cabeçalho\r\n[bd]\r\nHOST=servidor\r\nusuario=pdv\r\n\r\n");
}

TEST_F(IniFiles, NamesAndValuesThatTheFileCannotCarryAreRefused)
{
  Escreve("[nfce]\ncodcaixa=1\n");
  TIniFile ini(arquivo);
  // Each row would read back as something else if written. The first value would add a [bd]
  // section with its own host, and key "a=b" with value 1 would come back as key a with value
  // "b=1".
  const struct {
    const char* secao;
    const char* chave;
    const char* valor;
  } casos[] = {
      {"nfce", "codcaixa", "1\n[bd]\nhost=outro"},
      {"nfce", "codcaixa", "1\rx"},
      {"nfce", "a=b", "1"},
      {"nfce", "", "1"},
      {"nfce", "  ", "1"},
      {"nfce", "[bd]", "1"},
      {"nfce", ";x", "1"},
      {"nf]ce", "codcaixa", "1"},
      {"nf\nce", "codcaixa", "1"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.secao) + "/" + c.chave + "/" + c.valor);
    EXPECT_THROW(ini.WriteString(c.secao, c.chave, c.valor), EIniFileException);
  }
  // A refused write leaves the file exactly as it was.
  EXPECT_EQ(Le(), "[nfce]\ncodcaixa=1\n");
}

TEST_F(IniFiles, IntegersAndBooleans)
{
  Escreve("[p]\na=12\nb= -3 \nc=$1F\nd=0x10\ne=abc\nf=\ng=0\nh=2\ni=sim\nj=99999999999\n");
  TIniFile ini(arquivo);
  // -7 is the default passed to ReadInteger, so it marks text that is not a number, is empty or is
  // out of range: 99999999999 exceeds the int32_t maximum of 2147483647. $1F is hexadecimal,
  // 1*16+15 = 31. For those same rows ReadBool gives its default, true; otherwise any value but 0
  // is true.
  const struct {
    const char* chave;
    int32_t inteiro;
    bool booleano;
  } casos[] = {{"a", 12, true}, {"b", -3, true}, {"c", 31, true},    {"d", 16, true},
               {"e", -7, true}, {"f", -7, true}, {"g", 0, false},    {"h", 2, true},
               {"i", -7, true}, {"j", -7, true}, {"falta", -7, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.chave);
    EXPECT_EQ(ini.ReadInteger("p", c.chave, -7), c.inteiro);
    EXPECT_EQ(ini.ReadBool("p", c.chave, true), c.booleano);
  }
  // The same "sim" gave true above with a default of true, so the result comes from the default
  // and not from the text.
  EXPECT_FALSE(ini.ReadBool("p", "i", false));
  ini.WriteBool("p", "k", true);
  ini.WriteBool("p", "l", false);
  EXPECT_EQ(ini.ReadString("p", "k"), "1");
  EXPECT_EQ(ini.ReadString("p", "l"), "0");
}

TEST_F(IniFiles, Utf8ByteOrderMarkAndOlderAnsiFiles)
{
  Escreve("\xEF\xBB\xBF[emitente]\nrazao=Padaria São João\n");
  TIniFile ini(arquivo);
  EXPECT_EQ(ini.ReadString("emitente", "razao"), QString::fromUtf8("Padaria São João"));
  ini.WriteString("emitente", "cidade", QString::fromUtf8("Açaí"));
  // The mark stays at the very start after a write, and is not taken as part of the first header.
  EXPECT_EQ(Le(), "\xEF\xBB\xBF[emitente]\nrazao=Padaria São João\ncidade=Açaí\n");

  // These bytes are not valid UTF-8, so they must be read in the older encoding. 0x96 is a dash in
  // Windows-1252 but a control character in Latin-1, which tells the two apart.
  Escreve("[emitente]\nrazao=Jo\xE3o \x96 Caf\xE9\n");
  EXPECT_EQ(ini.ReadString("emitente", "razao"), QString::fromUtf8("João – Café"));
  ini.WriteString("emitente", "uf", "SP");
  // One write turns the whole file into UTF-8, including the line it did not touch, and adds no
  // byte order mark.
  EXPECT_EQ(Le(), "[emitente]\nrazao=João – Café\nuf=SP\n");
}

TEST_F(IniFiles, FailuresReachTheCaller)
{
  TIniFile semPasta(bvtest::TempDir() + "/naoexiste/arquivo.ini");
  // A missing folder reads like a missing file, with defaults; only the write fails.
  EXPECT_EQ(semPasta.ReadString("bd", "host", "d"), "d");
  EXPECT_THROW(semPasta.WriteString("bd", "host", "x"), EIniFileException);

  // A folder at the path does exist but cannot be read as a file, so even a read throws instead of
  // giving the default.
  const QString pasta = bvtest::TempDir() + "/pasta.ini";
  ASSERT_TRUE(QDir().mkpath(pasta));
  TIniFile naoArquivo(pasta);
  EXPECT_THROW(naoArquivo.ReadString("bd", "host"), EIniFileException);
  EXPECT_THROW(naoArquivo.WriteString("bd", "host", "x"), EIniFileException);
}

// A file read once is read again after any change: rewritten in place with the same size, given its old
// modification time back, replaced by another file, removed.
TEST_F(IniFiles, AChangedFileIsReadAgain)
{
  const QDateTime antiga = QDateTime::currentDateTime().addSecs(-3600);
  // Sets the modification time back to one fixed moment. ReadWrite is used because it keeps the
  // content, which WriteOnly would truncate.
  const auto envelhece = [&] {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(antiga, QFileDevice::FileModificationTime));
  };
  TIniFile ini(arquivo);
  Escreve("[nfce]\ncodcaixa=1\n");
  envelhece();
  EXPECT_EQ(ini.ReadString("nfce", "codcaixa"), "1");
  EXPECT_EQ(ini.ReadString("nfce", "codcaixa"), "1");
  Escreve("[nfce]\ncodcaixa=2\n");
  EXPECT_EQ(ini.ReadString("nfce", "codcaixa"), "2");
  envelhece();
  EXPECT_EQ(ini.ReadString("nfce", "codcaixa"), "2");
  // Same size and, after envelhece, same modification time as the content read just before.
  // Noticing the change therefore cannot rest on those two alone.
  Escreve("[nfce]\ncodcaixa=3\n");
  envelhece();
  EXPECT_EQ(ini.ReadString("nfce", "codcaixa"), "3");
  EXPECT_TRUE(ini.ValueExists("nfce", "codcaixa"));

  const QString outro = arquivo + ".novo";
  {
    QFile f(outro);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[nfce]\ncodcaixa=4\n");
    ASSERT_TRUE(f.setFileTime(antiga, QFileDevice::FileModificationTime));
  }
  // QFile::rename does not overwrite an existing file, so the old one has to go first.
  ASSERT_TRUE(QFile::remove(arquivo));
  ASSERT_TRUE(QFile::rename(outro, arquivo));
  EXPECT_EQ(ini.ReadString("nfce", "codcaixa"), "4");
  // The write goes through a second object, and the first must still notice it.
  TIniFile(arquivo).WriteString("nfce", "codcaixa", "5");
  EXPECT_EQ(ini.ReadString("nfce", "codcaixa"), "5");
  ASSERT_TRUE(QFile::remove(arquivo));
  EXPECT_EQ(ini.ReadString("nfce", "codcaixa", "nenhum"), "nenhum");
  EXPECT_FALSE(ini.SectionExists("nfce"));
}

// A text held in memory reads as the same text in a file: first section and first key of a name win,
// names ignore case and blanks, one pair of quotes goes, keys before any section belong to none.
TEST_F(IniFiles, TextInMemoryReadsAsTheFile)
{
  Escreve("solta=1\r\n[NFCe_SP_P]\r\n URL-QRCode_2.00 = 'https://sp/qr' \r\nNfeAutorizacao=a1\r\n"
          "nfeautorizacao=a2\r\n; nota=x\r\n[outra]\r\nchave=\"v\"\r\n[nfce_sp_p]\r\nnova=n\r\n"
          "NfeAutorizacao=a3\r\n[]\r\nvazia=e\r\n");
  const TIniFile arquivoIni(arquivo);
  bv::ini::TMemIniFile memoria;
  EXPECT_TRUE(memoria.IsEmpty());
  // Splitting at \n leaves a \r on the lines and an empty last entry, which SetStrings has to cope
  // with.
  memoria.SetStrings(QString::fromUtf8(Le()).split(u'\n'));
  EXPECT_FALSE(memoria.IsEmpty());
  const struct {
    const char* secao;
    const char* chave;
  } casos[] = {{"NFCE_SP_P", "url-qrcode_2.00"}, {" nfce_sp_p ", " NFEAUTORIZACAO "}, {"nfce_sp_p", "nova"},
               {"OUTRA", "chave"},               {"outra", "nota"},                  {"", "vazia"},
               {"", "solta"},                    {"nenhuma", "chave"}};
  // This loop only proves that both readers agree; the literal expectations after it pin the
  // values themselves.
  for (const auto& c : casos) {
    EXPECT_EQ(memoria.ReadString(c.secao, c.chave, "padrão"), arquivoIni.ReadString(c.secao, c.chave, "padrão"))
        << c.secao << "/" << c.chave;
    EXPECT_EQ(memoria.SectionExists(c.secao), arquivoIni.SectionExists(c.secao)) << c.secao;
    EXPECT_EQ(memoria.ReadSection(c.secao), arquivoIni.ReadSection(c.secao)) << c.secao;
  }
  EXPECT_EQ(memoria.ReadString("nfce_sp_p", "url-qrcode_2.00"), "https://sp/qr");
  EXPECT_EQ(memoria.ReadString("nfce_sp_p", "nfeautorizacao"), "a1");
  // Both spellings of the repeated key are listed although ReadString returns only the first, a1.
  // Keys of the second [nfce_sp_p], such as nova, are left out.
  EXPECT_EQ(memoria.ReadSection("nfce_sp_p"), QStringList({"URL-QRCode_2.00", "NfeAutorizacao", "nfeautorizacao"}));
  EXPECT_EQ(memoria.ReadSections(), arquivoIni.ReadSections());

  memoria.SetStrings({"[outra]", "chave=w"}); // a new text replaces the old one entirely
  EXPECT_EQ(memoria.ReadString("outra", "chave"), "w");
  EXPECT_FALSE(memoria.SectionExists("nfce_sp_p"));
}

} // namespace

} // namespace test_IniFiles
