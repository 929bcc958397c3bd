/*
 * Exercises the municipality lookups in both directions, from code to name and state and from name
 * and state to code, over either the carried table or one read from a file in the folder passed
 * with the call. The folder given last and the CacheArquivo name are held by the shared object
 * that ObterInstanciaIBGE returns, so they outlive a call. The tests therefore name their folder
 * each time, and the one that changes CacheArquivo puts it back at its end.
 */
#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "fiscal/nfe/signing/KitIBGE.h"

#include "platform/xml/KitExceptions.h"
#include "support/bvTestPrint.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <map>

#include <gtest/gtest.h>

namespace test_KitIBGE {

using namespace kit;

namespace {

// A folder without a table file: the table the program carries.
QString PastaVazia()
{
  // Static, so the folder is made once and each call gives the same path; its destructor removes
  // it when the program ends.
  static QTemporaryDir dir;
  return dir.path();
}

TEST(Municipios, CarriedTableHoldsValidCodesOfTheirStates)
{
  const char* siglas[] = {"RO", "AC", "AM", "RR", "PA", "AP", "TO", "MA", "PI", "CE", "RN", "PB", "PE", "AL",
                          "SE", "BA", "MG", "ES", "RJ", "SP", "PR", "SC", "RS", "MS", "MT", "GO", "DF"};
  // Matched to siglas by position, RO with 11 through DF with 53, so a state added to one list
  // needs its code at the same place in the other.
  const int codigos[] = {11, 12, 13, 14, 15, 16, 17, 21, 22, 23, 24, 25, 26, 27,
                         28, 29, 31, 32, 33, 35, 41, 42, 43, 50, 51, 52, 53};
  std::map<QString, int> porUF;
  for (const TKitIBGECidade& m : ObterInstanciaIBGE(PastaVazia()).Cidades()) {
    EXPECT_TRUE(ValidarCodigoMunicipio(m.CodMunicipio)) << m.CodMunicipio;
    EXPECT_FALSE(m.Municipio.isEmpty()) << m.CodMunicipio;
    // Integer division keeps the first two of seven digits: 3550308 / 100000 = 35. Later rows of a
    // state overwrite earlier ones, so the last row's prefix is what gets compared below.
    porUF[m.UF] = m.CodMunicipio / 100000;
  }
  // A state without rows fails here too, since operator[] on the map then yields 0, which is no
  // state's code.
  for (size_t i = 0; i < std::size(siglas); ++i)
    EXPECT_EQ(porUF[QLatin1String(siglas[i])], codigos[i]) << "a municipality of every state, under its code: "
                                                           << siglas[i];
  // The table also carries rows for abroad, under the state "EX" with codes that begin with 99.
  EXPECT_EQ(porUF[QStringLiteral("EX")], 99);
}

TEST(Municipios, NameOfACode)
{
  struct Caso {
    int codigo;
    const char* nome;
    const char* uf;
  } casos[] = {{3550308, "São Paulo", "SP"}, {5300108, "Brasília", "DF"}, {2201919, "Bom Princípio do Piauí", "PI"},
               {3550307, "", ""}, {1000001, "", ""}, {0, "", ""}};
  for (const Caso& c : casos) {
    // Starts as a value no row gives, so that a code not found is seen to clear the state and not
    // merely leave it untouched.
    QString uf = QStringLiteral("XX");
    EXPECT_EQ(ObterNomeMunicipio(c.codigo, uf, PastaVazia()), QString::fromUtf8(c.nome)) << c.codigo;
    EXPECT_EQ(uf, QLatin1String(c.uf)) << c.codigo;
  }
}

TEST(Municipios, CodeOfAName)
{
  // Letter case, accents and outer blanks make no difference to a match, but the state does: Rio
  // de Janeiro asked in SP gives 0.
  struct Caso {
    const char* nome;
    const char* uf;
    int codigo;
  } casos[] = {{"São Paulo", "SP", 3550308}, {"sao paulo", "sp", 3550308},  {" SÃO PAULO ", "SP", 3550308},
               {"São José", "SP", 3549805},  {"Rio de Janeiro", "SP", 0}, {"Vitória", "ES", 3205309},
               {"Goiânia", "GO", 5208707}};
  for (const Caso& c : casos)
    EXPECT_EQ(ObterCodigoMunicipio(QString::fromUtf8(c.nome), QLatin1String(c.uf), PastaVazia()), c.codigo) << c.nome;

  try {
    ObterCodigoMunicipio(QString(), QStringLiteral("SP"), PastaVazia());
    ADD_FAILURE() << "an empty name raises";
  } catch (const EKitDFeException& e) {
    EXPECT_EQ(e.Message(), QString::fromUtf8("Nome do Município deve ser informado"));
  }
  try {
    // The name is filled in so that the check for an empty one lets the call through to the check
    // of the state.
    ObterCodigoMunicipio(QStringLiteral("Lugar"), QStringLiteral("XX"), PastaVazia());
    ADD_FAILURE() << "an unknown UF raises";
  } catch (const EKitDFeException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("UF XX não encontrada"));
  }
}

TEST(Municipios, TableFileInTheFolderReplacesTheCarriedOne)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile f(dir.filePath(QStringLiteral("KitIBGE.txt")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Rows are code;state;name. Among the good ones stand a comment, a repeated code, a line without
  // separators, a state that does not exist and a code of eight digits.
  f.write("# comment\n3501608;SP;Americana\n3550308;SP;Sao Paulo do arquivo\n3550308;RJ;Segunda linha\nlinha ruim\n1000001;XX;Fora\n"
          "35503080;SP;Oito digitos\n");
  // Closing flushes the buffered rows to disk; the lookups open the file by its path.
  f.close();

  EXPECT_EQ(ObterCodigoMunicipio(QStringLiteral("Americana"), QStringLiteral("SP"), dir.path()), 3501608);
  QString uf;
  // A code listed twice: the first row's name and state.
  EXPECT_EQ(ObterNomeMunicipio(3550308, uf, dir.path()), QStringLiteral("Sao Paulo do arquivo"));
  EXPECT_EQ(uf, QStringLiteral("SP"));
  // Only a code whose first two digits are a state's is looked up.
  EXPECT_EQ(ObterNomeMunicipio(1000001, uf, dir.path()), QString());
  EXPECT_EQ(uf, QString());
  EXPECT_EQ(ObterNomeMunicipio(35503080, uf, dir.path()), QStringLiteral("Oito digitos"));
  // Campinas is in the carried table but not in this file: the file takes the table's place and is
  // not merged with it.
  EXPECT_EQ(ObterCodigoMunicipio(QStringLiteral("Campinas"), QStringLiteral("SP"), dir.path()), 0);
  // Back in a folder without a file, the carried table again.
  EXPECT_EQ(ObterCodigoMunicipio(QStringLiteral("Campinas"), QStringLiteral("SP"), PastaVazia()), 3509502);
}

// The table file keeps the name it has ("KitIBGE.txt" when it has none) and lies in the folder given, or in
// the program's folder when none is.
TEST(Municipios, TableFileNameAndFolder)
{
  const QString programa = QCoreApplication::applicationDirPath();
  ASSERT_FALSE(programa.isEmpty());
  TKitIBGE& ibge = ObterInstanciaIBGE(PastaVazia());
  // Kept for the end of the test, because the name belongs to the shared object and would
  // otherwise follow into later tests.
  const QString nome = ibge.CacheArquivo;
  const struct {
    QString pasta;
    QString arquivo;
    QString caminho;
  } casos[] = {
      {PastaVazia(), QStringLiteral("KitIBGE.txt"), PastaVazia() + QStringLiteral("/KitIBGE.txt")},
      {QString(), QStringLiteral("KitIBGE.txt"), programa + QStringLiteral("/KitIBGE.txt")},
      {PastaVazia(), QStringLiteral("municipios.txt"), PastaVazia() + QStringLiteral("/municipios.txt")},
      {QString(), QStringLiteral("municipios.txt"), programa + QStringLiteral("/municipios.txt")},
      {PastaVazia(), QString(), PastaVazia() + QStringLiteral("/KitIBGE.txt")},
  };
  for (const auto& c : casos) {
    ibge.CacheArquivo = c.arquivo;
    // The call sets the folder on the same object whose file name was just changed, and
    // CaminhoCache joins the two.
    EXPECT_EQ(ObterInstanciaIBGE(c.pasta).CaminhoCache(), c.caminho) << c.pasta.toStdString() << " "
                                                                      << c.arquivo.toStdString();
  }
  ibge.CacheArquivo = nome;
  ObterInstanciaIBGE(PastaVazia());
}

} // namespace

} // namespace test_KitIBGE
