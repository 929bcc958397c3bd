#include "TestEntities.h"
#include "persistence/DTO.AtualizacaoApp.h"
#include "persistence/jsonbr.builders.h"
#include "persistence/ZLibFramework.h"
#include "support/bvTestDb.h"

#include <QCoreApplication>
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
  // A file of the same name is replaced whole.
  for (const QDateTime& minuto : {antes, antes.addSecs(60)}) {
    QFile velho(QDir(bvtest::TempDir()).filePath("venda_" + minuto.toString("dd_MM_yyyy-hh_mm") + ".json"));
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly | QIODevice::Truncate));
    velho.write(QByteArray(4096, 'x'));
  }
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

  // Named after the moment's day, month, four-digit year, 24-hour hour and minute, each of two digits.
  const struct {
    QDateTime momento;
    const char* nome;
  } fixos[] = {{QDateTime(QDate(2025, 3, 3), QTime(14, 5, 59)), "venda_03_03_2025-14_05.json"},
               {QDateTime(QDate(2025, 11, 12), QTime(9, 7)), "venda_12_11_2025-09_07.json"}};
  for (const auto& k : fixos) {
    EXPECT_EQ(i.SaveToFile("venda", k.momento), k.nome);
    EXPECT_TRUE(QFile::exists(QDir(bvtest::TempDir()).filePath(k.nome))) << k.nome;
  }
  EXPECT_THROW(j.LoadFromFile(path + ".nao-existe"), Exception);
  // A file whose JSON does not read: the reader's error comes out.
  QFile ruim(path);
  ASSERT_TRUE(ruim.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ruim.write("{\"coditem\": ");
  ruim.close();
  EXPECT_THROW(j.LoadFromFile(path), EJsonBrException);
  EXPECT_EQ(j.Coditem, 8);
}

// A synchronisation batch in a file beside the program, a folder that cannot take it, and a request whose
// JSON does not fit.
TEST(Entidade, LoteEmArquivoEDaRequisicao)
{
  SetPastaEntidades(bvtest::TempDir());
  TAtualizacaoApp<TItemTeste> att;
  att.Pagina = 2;
  auto item = std::make_unique<TItemTeste>();
  item->Coditem = 4;
  att.Dados.Add(std::move(item));
  att.Empresa_id = 9; // the JSON's company, which a request's reading ignores
  // Named after the local day, month, year, hour (24-hour clock) and minute of the writing.
  const auto nomeDe = [](const QDateTime& d) {
    return QStringLiteral("atualizacao_%1_%2_%3-%4_%5.json")
        .arg(d.date().day(), 2, 10, QChar('0'))
        .arg(d.date().month(), 2, 10, QChar('0'))
        .arg(d.date().year())
        .arg(d.time().hour(), 2, 10, QChar('0'))
        .arg(d.time().minute(), 2, 10, QChar('0'));
  };
  const QDateTime agora = QDateTime::currentDateTime();
  const QString antes = nomeDe(agora);
  // An older, longer file of the name is replaced whole.
  for (const QString& velho : {antes, nomeDe(agora.addSecs(60))}) {
    QFile v(QDir(bvtest::TempDir()).filePath(velho));
    ASSERT_TRUE(v.open(QIODevice::WriteOnly | QIODevice::Truncate));
    v.write(QByteArray(200, 'x'));
  }
  const QString nome = att.SaveToFile("atualizacao");
  const QString depois = nomeDe(QDateTime::currentDateTime());
  EXPECT_TRUE(nome == antes || nome == depois) << nome.toStdString() << " " << antes.toStdString();
  QFile f(QDir(bvtest::TempDir()).filePath(nome));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), att.ToJSON().toUtf8() + "\r\n");

  SetPastaEntidades(QDir(bvtest::TempDir()).filePath("nao-existe"));
  EXPECT_THROW(att.SaveToFile("atualizacao"), Exception);
  // No folder set: the file goes beside the program.
  SetPastaEntidades(QString());
  const QString aoLado = att.SaveToFile("atualizacao_bv_teste", QDateTime(QDate(2025, 3, 3), QTime(14, 5)));
  EXPECT_EQ(aoLado, "atualizacao_bv_teste_03_03_2025-14_05.json");
  EXPECT_TRUE(QFile::remove(QDir(QCoreApplication::applicationDirPath()).filePath(aoLado)));
  SetPastaEntidades(bvtest::TempDir());

  for (const char* ruim : {"{\"pagina\": ", "[1, 2]"})
    EXPECT_THROW(TAtualizacaoApp<TItemTeste>::Parse({{"atualizacao", QString::fromUtf8(ruim)}}, 3), EJsonBrException)
        << ruim;
  const auto lido = TAtualizacaoApp<TItemTeste>::Parse({{"Atualizacao", att.ToJSON()}}, 3);
  EXPECT_EQ(lido->Pagina, 2);
  ASSERT_EQ(lido->Dados.Count(), 1);
  EXPECT_EQ(lido->Dados[0].Coditem, 4);
  EXPECT_EQ(lido->Empresa_id, 3);
  // A request without the parameter: an empty batch for the company given.
  const auto semParametro = TAtualizacaoApp<TItemTeste>::Parse({{"outro", att.ToJSON()}}, 4);
  EXPECT_EQ(semParametro->Pagina, 1);
  EXPECT_EQ(semParametro->Dados.Count(), 0);
  EXPECT_EQ(semParametro->Empresa_id, 4);
}

// Every key of a batch, in its order, each carrying its own field.
TEST(Entidade, LoteEscritoComTodasAsChaves)
{
  TAtualizacaoApp<TItemTeste> att;
  att.DataInicio = TDateTime(EncodeDate(2025, 3, 3).Val + EncodeTime(14, 5, 0).Val);
  att.MaxDate = TDateTime(EncodeDate(2025, 3, 4).Val + EncodeTime(9, 30, 0).Val);
  att.Pagina = 2;
  att.Empresa_id = 5;
  auto item = std::make_unique<TItemTeste>();
  item->Coditem = 4;
  att.Dados.Add(std::move(item));
  att.QtdPagina = 3;
  att.QtdRegistros = 601;
  const QString json = att.ToJSON();
  EXPECT_EQ(json, "{\"datainicio\":\"2025-03-03 14:05:00\",\"maxdate\":\"2025-03-04 09:30:00\",\"pagina\":2,"
                  "\"empresa_id\":5,\"dados\":[" +
                      att.Dados[0].ToJSON() + "],\"qtdpagina\":3,\"qtdregistros\":601}");
  const auto lido = TAtualizacaoApp<TItemTeste>::Parse({{"atualizacao", json}}, 5);
  EXPECT_EQ(lido->ToJSON(), json);
}

// The byte-order mark picks the file's encoding; without one the file is UTF-8, else 8-bit.
TEST(Entidade, ArquivoLidoPelaMarcaDeOrdemDosBytes)
{
  const QString json = QString::fromUtf8("{\"coditem\": 3,\r\n \"descricao\": \"café\"}");
  QByteArray be;
  for (const QChar ch : json)
    be += char(ch.unicode() >> 8), be += char(ch.unicode() & 0xFF);
  QByteArray le;
  for (const QChar ch : json)
    le += char(ch.unicode() & 0xFF), le += char(ch.unicode() >> 8);
  const struct {
    const char* nome;
    QByteArray bytes;
  } casos[] = {
      {"utf-8 com marca", "\xEF\xBB\xBF" + json.toUtf8()},
      {"utf-8 sem marca", json.toUtf8()},
      {"utf-16le", "\xFF\xFE" + le},
      {"utf-16be", "\xFE\xFF" + be},
      {"8 bits", json.toLatin1()},
  };
  for (const auto& c : casos) {
    const QString path = QDir(bvtest::TempDir()).filePath(QStringLiteral("marca.json"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.bytes);
    f.close();
    TItemTeste i;
    i.LoadFromFile(path);
    EXPECT_EQ(i.Coditem, 3) << c.nome;
    EXPECT_EQ(i.Descricao, QString::fromUtf8("café")) << c.nome;
  }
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
  // Neither gzip nor JSON (Base64 of "hello" included): the JSON reader refuses it, not the decompression.
  for (const char* ruim : {"nem gzip nem json", "aGVsbG8="}) {
    EXPECT_THROW(i.ParseGzip(ruim), EJsonBrException) << ruim;
    EXPECT_EQ(i.Coditem, 5) << ruim;
  }
}

} // namespace test_entidade
