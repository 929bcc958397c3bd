#include "TestEntities.h"
#include "persistence/ZLibFramework.h"
#include "support/bvTestDb.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace test_entidade {

using namespace bv;

TEST(Entidade, ArquivoJsonAoLadoDoPrograma)
{
  SetPastaEntidades(bvtest::TempDir());
  TItemTeste i;
  i.Coditem = 8;
  i.Descricao = QString::fromUtf8("café");
  const QDateTime antes = QDateTime::currentDateTime();
  const QString nome = i.SaveToFile("venda");
  const QDateTime depois = QDateTime::currentDateTime();
  EXPECT_TRUE(QRegularExpression("^venda_\\d\\d_\\d\\d_\\d{4}-\\d\\d_\\d\\d\\.json$").match(nome).hasMatch())
      << nome.toStdString();
  EXPECT_TRUE(nome == "venda_" + antes.toString("dd_MM_yyyy-hh_mm") + ".json" ||
              nome == "venda_" + depois.toString("dd_MM_yyyy-hh_mm") + ".json");
  const QString path = QDir(bvtest::TempDir()).filePath(nome);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), i.ToJSON().toUtf8() + "\r\n");

  TItemTeste j;
  j.LoadFromFile(path);
  EXPECT_EQ(j.Coditem, 8);
  EXPECT_EQ(j.Descricao, QString::fromUtf8("café"));

  for (const char* ruim : {"../venda", "pasta/venda", "a\\b"})
    EXPECT_THROW(i.SaveToFile(ruim), Exception) << ruim;
  EXPECT_THROW(j.LoadFromFile(path + ".nao-existe"), Exception);
}

TEST(Entidade, ParseGzipAceitaJsonEVazio)
{
  TItemTeste i;
  i.Coditem = 1;
  i.ParseGzip("{\"coditem\": 5}");
  EXPECT_EQ(i.Coditem, 5);
  i.ParseGzip("");
  i.ParseGzip(NewZLibBase64()->Compress()->GZip()->CompressText("   ")->ResultText());
  EXPECT_EQ(i.Coditem, 5);
  EXPECT_THROW(i.ParseGzip("nem gzip nem json"), Exception);
  EXPECT_EQ(i.Coditem, 5);
}

} // namespace test_entidade
