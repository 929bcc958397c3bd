// The .xlsx reader and the import of entities from a sheet. Workbooks are written at test time with
// libxlsxwriter; packages that no writer makes (odd part names, bad or hostile content) with libzip.
#include "TestEntities.h"
#include "persistence/bvDAO.h"
#include "persistence/bvExcelReader.h"
#include "persistence/bvRTTI.h"
#include "persistence/bvRTTIHelper.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/DateTime.h"
#include "support/bvTestDb.h"
#include "support/bvTestFuso.h"

#include <QFile>
#include <gtest/gtest.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <iterator>
#include <map>

namespace test_xlsx {

using namespace bv;

namespace {

// Every workbook and package in these tests is placed under the test run's temporary folder by
// this name. Two tests that use the same name would share one file, which is why the names differ.
QString Caminho(const QString& nome)
{
  return bvtest::TempDir() + "/" + nome;
}

// A workbook being written; Fecha() writes the file.
class Xlsx {
public:
  // With textosEmLinha, libxlsxwriter keeps just the current row in memory, so each sheet must be
  // filled from the top row down: a cell for a row already passed is lost. Without it the cells
  // may come in any order.
  explicit Xlsx(const QString& nome, bool textosEmLinha = false) : arquivo_(Caminho(nome))
  {
    lxw_workbook_options o{};
    o.constant_memory = textosEmLinha; // this mode writes inline strings instead of shared ones
    wb_ = workbook_new_opt(QFile::encodeName(arquivo_).constData(), &o);
    data_ = Formato("dd/mm/yyyy");
    dataHora_ = Formato("dd/mm/yyyy hh:mm:ss");
  }
  // Makes the new sheet the target of the cell writers below. Call it before the first cell, since
  // ws_ is null until then. A later call moves on to another sheet and there is no way back to the
  // earlier one.
  lxw_worksheet* Aba(const char* nome) { return ws_ = workbook_add_worksheet(wb_, nome); }
  // The workbook owns the format and frees it on closing, so callers just pass the pointer on to
  // Numero and do not release it.
  lxw_format* Formato(const char* codigo)
  {
    lxw_format* f = workbook_add_format(wb_);
    format_set_num_format(f, codigo);
    return f;
  }
  // Row and column 1-based, as the sheet shows them.
  void Texto(int l, int c, const char* s) { worksheet_write_string(ws_, l - 1, c - 1, s, nullptr); }
  void Numero(int l, int c, double v, lxw_format* f = nullptr)
  {
    worksheet_write_number(ws_, l - 1, c - 1, v, f);
  }
  void Logico(int l, int c, bool v) { worksheet_write_boolean(ws_, l - 1, c - 1, v, nullptr); }
  // A negative h means a date without a time and picks the date format, while h = 0 is a real
  // midnight shown with its time. So Data(2, 5, 2024, 3, 5) is formatted dd/mm/yyyy, and adding
  // 14, 7, 9 gives the format with hh:mm:ss.
  void Data(int l, int c, int a, int m, int d, int h = -1, int mi = 0, int s = 0)
  {
    lxw_datetime dt{a, m, d, h < 0 ? 0 : h, mi, double(s)};
    worksheet_write_datetime(ws_, l - 1, c - 1, &dt, h < 0 ? data_ : dataHora_);
  }
  // The format is what makes the cell exist: libxlsxwriter drops a blank cell that has none, and
  // the sheet would then hold nothing at that place.
  void Branco(int l, int c) { worksheet_write_blank(ws_, l - 1, c - 1, data_); }
  // workbook_close writes the file and frees the workbook with its sheets and formats. Call this
  // once, last, and write no cell afterwards.
  QString Fecha()
  {
    EXPECT_EQ(workbook_close(wb_), LXW_NO_ERROR);
    return arquivo_;
  }

private:
  QString arquivo_;
  lxw_workbook* wb_;
  lxw_worksheet* ws_ = nullptr;
  lxw_format* data_;
  lxw_format* dataHora_;
};

// A zip holding exactly the parts given.
QString Pacote(const QString& nome, const std::map<std::string, QByteArray>& partes)
{
  const QString arquivo = Caminho(nome);
  int erro = 0;
  // ZIP_TRUNCATE empties a file left there by an earlier run, so that old parts do not mix with
  // the ones given.
  zip_t* z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
  // EXPECT and not ASSERT, because ASSERT leaves the function by a bare return, which does not
  // compile where a QString is returned.
  EXPECT_NE(z, nullptr);
  for (const auto& [parte, dados] : partes) {
    // The source refers to the bytes in partes without copying them (last argument 0), and libzip
    // reads them in zip_close. The map must therefore stay alive and unchanged until then.
    zip_source_t* s = zip_source_buffer(z, dados.constData(), zip_uint64_t(dados.size()), 0);
    EXPECT_GE(zip_file_add(z, parte.c_str(), s, ZIP_FL_ENC_UTF_8), 0);
  }
  EXPECT_EQ(zip_close(z), 0);
  return arquivo;
}

// Replaces one part of an existing zip by its text edited.
void EditaParte(const QString& arquivo, const char* parte, const std::function<QByteArray(QByteArray)>& edita)
{
  int erro = 0;
  zip_t* z = zip_open(QFile::encodeName(arquivo).constData(), 0, &erro);
  // A failed ASSERT leaves this function alone. The calling test records the failure but runs on,
  // with the file unedited.
  ASSERT_NE(z, nullptr);
  const zip_int64_t i = zip_name_locate(z, parte, 0);
  ASSERT_GE(i, 0);
  zip_stat_t st;
  zip_stat_index(z, zip_uint64_t(i), 0, &st);
  // Sized by the uncompressed length from the zip's index, so that the single read below takes in
  // the whole part.
  QByteArray texto(qsizetype(st.size), '\0');
  zip_file_t* f = zip_fopen_index(z, zip_uint64_t(i), 0);
  zip_fread(f, texto.data(), st.size);
  zip_fclose(f);
  // Kept in a local because libzip reads the replacement bytes at zip_close. Passing the result of
  // edita as a temporary would leave the source pointing at freed memory.
  const QByteArray novo = edita(texto);
  zip_source_t* s = zip_source_buffer(z, novo.constData(), zip_uint64_t(novo.size()), 0);
  ASSERT_EQ(zip_file_replace(z, zip_uint64_t(i), s, 0), 0);
  ASSERT_EQ(zip_close(z), 0);
}

const QByteArray RelsRaiz = R"(<?xml version="1.0"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>)";

// The sheet's r:id is rId1, the Id that RelsUmaAba ties to the sheet part. The two texts go
// together, and changing the Id in one breaks the link in every package built from them.
QByteArray PastaComUmaAba()
{
  return R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
 xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheets><sheet name="Dados" sheetId="1" r:id="rId1"/></sheets></workbook>)";
}

// The target is relative to the folder of the workbook part, so it means xl/worksheets/sheet1.xml,
// the name under which the tests add their sheet.
const QByteArray RelsUmaAba =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
</Relationships>)";

// Days since 1899-12-30 plus the time as a fraction of a day, the scale of the Val fields compared
// below. DT(1899, 12, 30, 10, 30) is 0 + 10.5 / 24 = 0.4375.
double DT(int a, int m, int d, int h = 0, int mi = 0, int s = 0)
{
  return EncodeDate(a, m, d).Val + EncodeTime(h, mi, s).Val;
}

// ---- import into entities

class ImportaPlanilha : public ::testing::TestWithParam<bool> {};

// Runs twice with the same cells and the same expectations, once with shared strings and once with
// inline ones, so both ways of storing text must give equal entities.
TEST_P(ImportaPlanilha, PrimeiraAbaViraEntidadesPeloMapa)
{
  Xlsx x(GetParam() ? "em linha.xlsx" : "planilha de preços.xlsx", GetParam());
  x.Aba("Produtos");
  const char* cab[] = {" Código ", "Descrição", "Peso", "Ativo", "Dia", "Momento", "Qtd", "Obs", "Hora"};
  for (int c = 1; c <= 9; ++c)
    x.Texto(1, c, cab[c - 1]);
  x.Numero(2, 1, 1);
  x.Texto(2, 2, "Café com açúcar");
  x.Numero(2, 3, 12.5);
  x.Logico(2, 4, true);
  x.Data(2, 5, 2024, 3, 5);
  x.Data(2, 6, 2024, 3, 5, 14, 7, 9);
  x.Numero(2, 7, 17);
  x.Texto(2, 8, "Pão de queijo");
  x.Numero(2, 9, 0.4375, x.Formato("hh:mm"));
  x.Numero(3, 1, 2);
  x.Texto(3, 2, "Café com açúcar"); // the same text once more: one shared string
  x.Logico(3, 4, false);
  // row 4 left empty
  x.Numero(5, 1, 5);
  x.Branco(9, 2); // formatted but empty: no row of data
  // A decoy with the same headers: were this sheet read instead of the first, the list would have
  // 7 entities, all with code 99.
  x.Aba("Outra");
  for (int c = 1; c <= 9; ++c)
    x.Texto(1, c, cab[c - 1]);
  for (int l = 2; l <= 8; ++l)
    x.Numero(l, 1, 99);
  const QString arquivo = x.Fecha();

  // Each pair is a property and the header of its column, and neither needs the exact case. A
  // header that the sheet lacks (Sem coluna) and a property that the entity lacks (naoexiste) are
  // passed over without an error.
  const QList<QPair<QString, QString>> mapa = {
      {"codigo", "CÓDIGO"}, {"nome", "descrição"},    {"peso", "Peso"},      {"ativo", "Ativo"},
      {"dia", "Dia"},       {"momento", "Momento"},   {"nint", "Qtd"},       {"ntexto", "Obs"},
      {"hora", "Hora"},     {"grande", "Sem coluna"}, {"naoexiste", "Peso"}, {"livre", "Peso"},
      {"livre", "Código"}, // applied in order: the last pair wins
  };
  TbvDAO<TTodosTipos> dao(nullptr); // no database behind it
  const auto lista = dao.LoadFromExcel(arquivo, mapa);
  // Sheet rows 2 to 5: the header is not counted, the empty row 4 is because data follows it, and
  // the formatted blank in row 9 does not stretch the range.
  ASSERT_EQ(lista->Count(), 4);

  const TTodosTipos& a = (*lista)[0];
  EXPECT_EQ(a.Codigo, 1);
  EXPECT_EQ(a.Nome, QString::fromUtf8("Café com açúcar"));
  EXPECT_DOUBLE_EQ(a.Peso, 12.5);
  EXPECT_TRUE(a.Ativo);
  EXPECT_EQ(a.Dia.Val, DT(2024, 3, 5));
  // The time is stored as a fraction of a day, so rounding is allowed for: 1e-8 of a day is a
  // little under a millisecond.
  EXPECT_NEAR(a.Momento.Val, DT(2024, 3, 5, 14, 7, 9), 1e-8);
  EXPECT_EQ(a.NInt.ToVariant(), Value(int32_t(17)));
  EXPECT_EQ(a.NTexto.ToVariant(), Value(QString::fromUtf8("Pão de queijo")));
  EXPECT_DOUBLE_EQ(a.Hora.Val, DT(1899, 12, 30, 10, 30));
  EXPECT_EQ(a.Grande, 0);
  // Livre is mapped first to Peso (12.5) and then to Código (1). It holds a double because it
  // takes the cell's value as the reader gives it.
  EXPECT_EQ(a.Livre, Value(1.0));

  const TTodosTipos& b = (*lista)[1];
  EXPECT_EQ(b.Codigo, 2);
  EXPECT_EQ(b.Nome, a.Nome);
  EXPECT_EQ(b.Peso, 0);
  EXPECT_FALSE(b.Ativo);
  EXPECT_EQ(b.Dia.Val, 0);
  // A nullable property whose cell is empty stays empty, while the plain Peso and Dia above are
  // left at 0.
  EXPECT_TRUE(b.NInt.ToVariant().IsEmpty());
  EXPECT_TRUE(b.NTexto.ToVariant().IsEmpty());

  EXPECT_EQ((*lista)[2].Codigo, 0); // the empty row is an entity with its defaults
  EXPECT_TRUE((*lista)[2].Nome.isEmpty());
  EXPECT_EQ((*lista)[3].Codigo, 5);
}

// GoogleTest builds the test names from these texts, so they must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Textos, ImportaPlanilha, ::testing::Values(false, true),
                         [](const auto& i) { return i.param ? "EmLinha" : "Compartilhados"; });

TEST(ImportaPlanilhaErro, ValorQueNaoConverteNomeiaAPropriedade)
{
  Xlsx x("codigo texto.xlsx");
  x.Aba("A");
  x.Texto(1, 1, "Código");
  x.Numero(2, 1, 1);
  x.Texto(3, 1, "abc");
  const QString arquivo = x.Fecha();
  TbvDAO<TTodosTipos> dao(nullptr);
  try {
    dao.LoadFromExcel(arquivo, {{"codigo", "Código"}});
    FAIL() << "sem erro";
  } catch (const Exception& e) {
    // The message gives the property as the entity declares it, Codigo, although the map spelt it
    // codigo.
    EXPECT_TRUE(e.Message().startsWith("Erro no SetValue() da propriedade [Codigo]"))
        << e.Message().toStdString();
  }
  // Into a list of the caller's: the row read before stays, the one being filled goes.
  TbvExcelReader excel(arquivo);
  TObjectList<TTodosTipos> lista;
  EXPECT_THROW(TbvRTTI(TTodosTipos::Meta(), true).ExcelToEntityList(excel, {{"codigo", "Código"}}, lista),
               Exception);
  ASSERT_EQ(lista.Count(), 1);
  EXPECT_EQ(lista[0].Codigo, 1);
}

// ---- the reader's rows, header and fields

TEST(LeitorExcel, CabecalhoECamposConvertidos)
{
  Xlsx x("campos.xlsx");
  x.Aba("A");
  x.Texto(1, 1, " Código ");
  x.Texto(1, 2, "Nome");
  x.Texto(1, 3, "nome");
  x.Texto(1, 4, "Valor");
  x.Texto(1, 5, "Dia");
  x.Numero(2, 1, 7);
  x.Texto(2, 2, "sim");
  x.Texto(2, 3, "segunda coluna");
  x.Numero(2, 4, 12.5);
  x.Data(2, 5, 2024, 3, 5);
  x.Logico(3, 2, true);
  x.Numero(3, 4, 1);
  x.Texto(3, 5, "05/03/2024");
  x.Numero(3, 7, 9); // past the last header: the used range reaches it, under an empty header
  TbvExcelReader r(x.Fecha());

  // RowCount includes the header row: one header and two rows of data.
  EXPECT_EQ(r.RowCount(), 3);
  EXPECT_EQ(r.ColCount(), 7);
  // Only the ASCII letters are raised, so the accented ó stays small in CóDIGO. The lookups below
  // still find that column by código and by CÓDIGO alike. The sixth column has neither header nor
  // data but is counted, since the range runs on to the seventh.
  EXPECT_EQ(r.Header(), QStringList({QString::fromUtf8("CóDIGO"), "NOME", "NOME", "VALOR", "DIA", "", ""}));
  EXPECT_FALSE(r.Eof());
  // Blanks and control characters around a name are not part of it.
  for (const char* n : {"código", "CÓDIGO", "\t código\r\n", "\x01" "código\x1f"}) {
    const TbvExcelField* f = r.FieldByName(QString::fromUtf8(n));
    ASSERT_NE(f, nullptr) << n;
    EXPECT_EQ(f->AsInteger(), 7) << n;
  }
  EXPECT_EQ(r.FieldByName("NOME")->AsString(), "sim"); // the leftmost of equal headers
  // The cell holds "sim", which is not one of the words taken as true; see ConversoesDeUmaCelula
  // for those that are.
  EXPECT_FALSE(r.FieldByName("Nome")->AsBoolean());
  TbvExcelField* v = r.FieldByName("valor");
  EXPECT_EQ(v->Value(), Value(12.5));
  EXPECT_EQ(v->AsString(), "12,5");
  EXPECT_DOUBLE_EQ(v->AsFloat(), 12.5);
  // A number with a fraction is not cut or rounded to 12: it does not count as an integer and
  // gives 0.
  EXPECT_EQ(v->AsInteger(), 0);
  EXPECT_EQ(r.FieldByName("dia")->AsDateTime().Val, DT(2024, 3, 5));
  EXPECT_EQ(r.FieldByName("dia")->AsString(), "05/03/2024");
  EXPECT_EQ(r.FieldByName("sem coluna"), nullptr);
  EXPECT_FALSE(r.FieldExists("sem coluna"));
  EXPECT_TRUE(r.FieldExists(" valor"));

  r.Next();
  EXPECT_TRUE(r.FieldByName("nome")->AsBoolean());
  EXPECT_EQ(r.FieldByName("nome")->AsString(), "True");
  EXPECT_TRUE(r.FieldByName("valor")->AsBoolean());     // the number 1
  EXPECT_EQ(r.FieldByName("dia")->AsDateTime().Val, 0); // a date typed as text
  TbvExcelField* vazio = r.FieldByName("código");
  EXPECT_TRUE(vazio->IsNull());
  EXPECT_EQ(vazio->AsString(), "");
  EXPECT_EQ(vazio->AsInteger(), 0);
  EXPECT_FALSE(vazio->AsBoolean());
  EXPECT_EQ(vazio->AsDateTime().Val, 0);

  // The second Next goes past the last of the two data rows. First then returns to sheet row 2,
  // the first row of data, and not to the header.
  r.Next();
  EXPECT_TRUE(r.Eof());
  r.First();
  EXPECT_EQ(r.FieldByName("código")->AsInteger(), 7);

  Xlsx so("so cabecalho.xlsx");
  so.Aba("A");
  so.Texto(1, 1, "Código");
  TbvExcelReader c(so.Fecha());
  // With no row under the header the reader is at its end from the start, yet the header can still
  // be read.
  EXPECT_TRUE(c.Eof());
  EXPECT_EQ(c.Header(), QStringList({QString::fromUtf8("CóDIGO")}));
}

// A header cell that is no text gives its column the text the cell shows in the user's locale.
TEST(LeitorExcel, CabecalhoDeNumeroOuDataPeloTextoDaCelula)
{
  Xlsx x("cabecalho numerico.xlsx");
  x.Aba("A");
  x.Numero(1, 1, 1.5);
  x.Numero(1, 2, 2024);
  x.Data(1, 3, 2024, 3, 5);
  x.Logico(1, 4, true);
  for (int c = 1; c <= 4; ++c)
    x.Numero(2, c, c * 10);
  TbvExcelReader r(x.Fecha());
  // Numbers take the decimal comma but no thousands separator (2024), and a date takes the
  // day/month/year form. The logical value, which AsString gives as "True" in a data row, is
  // "TRUE" as a header.
  EXPECT_EQ(r.Header(), QStringList({"1,5", "2024", "05/03/2024", "TRUE"}));
  EXPECT_EQ(r.FieldByName("1,5")->AsInteger(), 10);
  EXPECT_EQ(r.FieldByName("05/03/2024")->AsInteger(), 30);
  EXPECT_EQ(r.FieldByName("true")->AsInteger(), 40);
}

// One cell's conversions by what it holds: the Boolean words, whole and decimal numbers in the user's
// locale, and what falls back to 0.
TEST(LeitorExcel, ConversoesDeUmaCelula)
{
  // Each row lists what every conversion must give for one value. Text is converted as strictly as
  // it is typed: " true" with its blank is not true, and "12,5" is 12.5 as a float but 0 as an
  // integer.
  const struct {
    Value valor;
    const char* texto;
    int32_t inteiro;
    double real;
    bool logico;
  } casos[] = {
      {Value(QStringLiteral("true")), "true", 0, 0, true},
      {Value(QStringLiteral("TRUE")), "TRUE", 0, 0, true},
      {Value(QStringLiteral("yes")), "yes", 0, 0, true},
      {Value(QStringLiteral("Yes")), "Yes", 0, 0, true},
      {Value(QStringLiteral("1")), "1", 1, 1, true},
      {Value(QStringLiteral("01")), "01", 1, 1, false}, // the text "1" only, not the number's other texts
      {Value(true), "True", 0, 0, true},
      {Value(false), "False", 0, 0, false},
      {Value(QStringLiteral("sim")), "sim", 0, 0, false},
      {Value(QStringLiteral("no")), "no", 0, 0, false},
      {Value(QStringLiteral("0")), "0", 0, 0, false},
      {Value(QStringLiteral(" true")), " true", 0, 0, false},
      {Value(QStringLiteral("42")), "42", 42, 42, false},
      {Value(QStringLiteral("12,5")), "12,5", 0, 12.5, false},
      {Value(12.5), "12,5", 0, 12.5, false},
      {Value(3.0), "3", 3, 3, false},
      {Value(QStringLiteral("doze")), "doze", 0, 0, false},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.texto);
    // The field is built straight from a value, so these rules are tested without a workbook.
    const TbvExcelField f(k.valor);
    EXPECT_FALSE(f.IsNull());
    EXPECT_EQ(f.AsString(), QString::fromUtf8(k.texto));
    EXPECT_EQ(f.AsInteger(), k.inteiro);
    EXPECT_DOUBLE_EQ(f.AsFloat(), k.real);
    EXPECT_EQ(f.AsBoolean(), k.logico);
    // No case holds a date, and plain numbers such as 12.5 and 3.0 are not taken as date serials
    // either.
    EXPECT_EQ(f.AsDateTime().Val, 0);
  }
  // A null value counts as empty, as an empty cell does.
  const TbvExcelField nulo(Value::Null());
  EXPECT_TRUE(nulo.IsNull());
  EXPECT_EQ(nulo.AsString(), "");
  EXPECT_EQ(nulo.AsInteger(), 0);
}

// Date formats, the 1900 system's early serials and the 1904 system.
TEST(LeitorExcel, DatasPeloFormatoEPeloSistemaDaPasta)
{
  struct Caso {
    const char* formato;
    double serial;
    double em1900;        // < 0: no date, the number itself
    bool duracao = false; // elapsed time: the serial in days, in either date system
  };
  // Excel counts a 29 February 1900 that did not exist, so its serials from 1 to 59 are one day
  // behind the scale of DT. Serial 15 is 15 January 1900, whereas 15 days after 1899-12-30 is the
  // 14th. From 61 (1 March) on the two agree, and a serial under 1, a bare time, is not shifted.
  const Caso casos[] = {
      {"dd/mm/yyyy", 15, DT(1900, 1, 15)},
      {"dd/mm/yyyy hh:mm", 61.25, DT(1900, 3, 1, 6)},
      {"d-mmm-yy", 45356.5, DT(2024, 3, 5, 12)},
      {"hh:mm", 0.4375, DT(1899, 12, 30, 10, 30)},
      {"[h]:mm:ss", 0.75, 0.75, true},
      {"[h]:mm", 1.5, 1.5, true},
      {"[mm]:ss", 59.5, 59.5, true},
      {"[s]", 2, 2, true},
      {"[$-416]dddd, d \"de\" mmmm", 45356, DT(2024, 3, 5)},
      {"0.00 \"dias\"", 3, -1},
      {"#,##0.00 [$R$-416];[Red]-#,##0.00", 45356, -1},
      {"0.00E+00", 45356, -1},
      {"@", 45356, -1},
  };
  for (bool d1904 : {false, true}) {
    Xlsx x(d1904 ? "d1904.xlsx" : "d1900.xlsx");
    x.Aba("A");
    int c = 0;
    for (const Caso& k : casos) {
      // The format code itself serves as the column's header, which is how the loop below finds
      // each case again.
      x.Texto(1, ++c, k.formato);
      x.Numero(2, c, k.serial, x.Formato(k.formato));
    }
    lxw_format* interno = x.Formato("");
    format_set_num_format_index(interno, 14); // the built-in short date, no format code in the file
    x.Texto(1, ++c, "interno");
    x.Numero(2, c, 0, interno);
    lxw_format* decorrido = x.Formato("");
    format_set_num_format_index(decorrido, 46); // the built-in [h]:mm:ss
    x.Texto(1, ++c, "decorrido");
    x.Numero(2, c, 1.5, decorrido);
    const QString arquivo = x.Fecha();
    // The date system is switched by editing the written file. The edit relies on a workbookPr
    // element being there: if the text were not found nothing would change, and the 1904 dates
    // below would fail.
    if (d1904)
      EditaParte(arquivo, "xl/workbook.xml",
                 [](QByteArray t) { return t.replace("<workbookPr", "<workbookPr date1904=\"1\""); });
    TbvExcelReader r(arquivo);
    for (const Caso& k : casos) {
      const Value v = r.FieldByName(k.formato)->Value();
      // Letters that look like date codes must not turn these numbers into dates: the d and s in
      // the quoted "dias", the d in [Red], the E of the exponent.
      if (k.em1900 < 0) {
        EXPECT_EQ(v, Value(k.serial)) << k.formato;
        continue;
      }
      ASSERT_EQ(v.Type(), ValueType::DateTime) << k.formato;
      // In the 1904 system serial 0 is 1 January 1904 and there is no false leap day, so serial 15
      // is 16 January 1904. An elapsed time is an amount and not a day, so 1.5 stays 1.5 in both
      // systems.
      EXPECT_NEAR(v.ToDateTime().Val, d1904 && !k.duracao ? k.serial + DT(1904, 1, 1) : k.em1900, 1e-9)
          << k.formato << d1904;
    }
    EXPECT_EQ(r.FieldByName("interno")->AsDateTime().Val, d1904 ? DT(1904, 1, 1) : 0);
    EXPECT_EQ(r.FieldByName("decorrido")->AsDateTime().Val, 1.5);
  }
}

// A package no writer makes: the first tab a chart, the data sheet under its own name and an absolute target,
// rich text with phonetic runs, escapes, ISO dates, formulas, cells without references.
TEST(LeitorExcel, PacoteResolvidoPelasRelacoes)
{
  // The relationship prefix is x and not the usual r, so the id has to be found by its namespace.
  // The first sheet entry leads to a chart, and the reader must go on to Dados, the first that is
  // a worksheet.
  const QByteArray pasta = R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
 xmlns:x="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>
<sheet name="Gráfico" sheetId="3" x:id="rId9"/><sheet name="Dados" sheetId="1" x:id="rId3"/>
<sheet name="Outra" sheetId="2" x:id="rId1"/></sheets></workbook>)";
  // Targets come in three forms: relative to xl/, absolute from the package root, and with dot
  // segments, where ./textos/../textos.xml means xl/textos.xml. Guessing the usual name sheet1.xml
  // would open the wrong sheet, the one headed Errada.
  const QByteArray rels =
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/planilhas/dados.xml"/>
<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/chartsheet" Target="chartsheets/sheet1.xml"/>
<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="./textos/../textos.xml"/>
</Relationships>)";
  // The runs "Ob" and "s" join into "Obs" and the phonetic run is left out. In the third text
  // _x000D_ becomes a carriage return, and _x005F_ becomes an underscore that shields what
  // follows, so the result ends in the literal _x0041_ and not in an A.
  const QByteArray textos = R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<si><t>Nome</t></si>
<si><r><rPr><b/></rPr><t>Ob</t></r><r><t>s</t></r><rPh sb="0" eb="1"><t>オ</t></rPh></si>
<si><t>linha_x000D_fim _x005F_x0041_</t></si></sst>)";
  // Row 2 lists C2 before A2 and B2, so its cells are placed by reference. The last row and its
  // cells carry none and are placed by counting: row 3, columns A to C. The formula cell counts by
  // its stored result, "texto".
  const QByteArray dados =
      R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="inlineStr"><is><t>Quando</t></is></c><c r="C1" t="s"><v>1</v></c></row>
<row r="2"><c r="C2" t="str"><f>"te"&amp;"xto"</f><v>texto</v></c><c r="A2" t="s"><v>2</v></c><c r="B2" t="d"><v>2024-03-05T14:07:09</v></c></row>
<row><c t="inlineStr"><is><r><t>Pão</t></r><r><t xml:space="preserve"> de queijo</t></r></is></c><c t="b"><v>1</v></c><c t="e"><v>#N/A</v></c></row>
</sheetData></worksheet>)";
  const QByteArray outra =
      R"(<worksheet><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>Errada</t></is></c></row>
<row r="9"><c r="A9"><v>1</v></c></row></sheetData></worksheet>)";
  TbvExcelReader r(Pacote("relacoes.xlsx", {{"_rels/.rels", RelsRaiz},
                                            {"xl/workbook.xml", pasta},
                                            {"xl/_rels/workbook.xml.rels", rels},
                                            {"xl/textos.xml", textos},
                                            {"xl/planilhas/dados.xml", dados},
                                            {"xl/worksheets/sheet1.xml", outra}}));
  EXPECT_EQ(r.Header(), QStringList({"NOME", "QUANDO", "OBS"}));
  ASSERT_EQ(r.RowCount(), 3);
  EXPECT_EQ(r.FieldByName("nome")->AsString(), "linha\rfim _x0041_");
  EXPECT_NEAR(r.FieldByName("quando")->AsDateTime().Val, DT(2024, 3, 5, 14, 7, 9), 1e-8);
  EXPECT_EQ(r.FieldByName("obs")->AsString(), "texto");
  r.Next();
  EXPECT_EQ(r.FieldByName("nome")->AsString(), QString::fromUtf8("Pão de queijo"));
  // The type comes from the cell and not from its column: a logical value under a column that held
  // a date stays logical.
  EXPECT_EQ(r.FieldByName("quando")->Value(), Value(true));
  EXPECT_EQ(r.FieldByName("obs")->AsString(), "#N/A");
}

// A "d" cell holds an ISO text: it reads as the wall-clock value written, on a machine in UTC and in a zone
// with daylight saving alike (2018-11-04 00:30 did not exist on clocks in São Paulo).
TEST(LeitorExcel, CelulaDeDataISOIndependeDoFuso)
{
  struct Caso {
    const char* texto;
    double esperado;
  };
  // An offset is dropped and not applied: 14:07:09Z and 14:07:09-03:00 both read as 14:07:09. The
  // 2018-02-17 case is an hour that São Paulo's clocks showed twice, when daylight saving ended. A
  // time alone has day 0, so 14:07 is just the fraction.
  const Caso casos[] = {
      {"2024-03-05T14:07:09", DT(2024, 3, 5, 14, 7, 9)},
      {"2018-11-04T00:30:00", DT(2018, 11, 4, 0, 30)},
      {"2018-02-17T23:30:00", DT(2018, 2, 17, 23, 30)},
      {"2024-03-05", DT(2024, 3, 5)},
      {"2024-03-05T14:07:09.250", DT(2024, 3, 5, 14, 7, 9) + 0.25 / 86400},
      {"2024-03-05T14:07:09Z", DT(2024, 3, 5, 14, 7, 9)},
      {"2024-03-05T14:07:09-03:00", DT(2024, 3, 5, 14, 7, 9)},
      {"14:07", EncodeTime(14, 7, 0).Val},
  };
  QByteArray cabecalho = "<row r=\"1\">", valores = "<row r=\"2\">";
  // The cells have no references, so header and value share a column by being added in the same
  // order. The headers c0, c1 and so on are the names looked up below.
  for (size_t i = 0; i < std::size(casos); ++i) {
    cabecalho +=
        QByteArray("<c t=\"inlineStr\"><is><t>c") + QByteArray::number(qulonglong(i)) + "</t></is></c>";
    valores += QByteArray("<c t=\"d\"><v>") + casos[i].texto + "</v></c>";
  }
  const QByteArray planilha =
      "<worksheet><sheetData>" + cabecalho + "</row>" + valores + "</row></sheetData></worksheet>";
  const QString arquivo = Pacote("datas_iso.xlsx", {{"_rels/.rels", RelsRaiz},
                                                    {"xl/workbook.xml", PastaComUmaAba()},
                                                    {"xl/_rels/workbook.xml.rels", RelsUmaAba},
                                                    {"xl/worksheets/sheet1.xml", planilha}});
  for (const char* fuso : {"UTC", "America/Sao_Paulo", "Asia/Tokyo"}) {
    const bvtest::Fuso zona(fuso);
    // The same file is opened anew under each zone, since the conversion may take place while the
    // reader loads.
    TbvExcelReader r(arquivo);
    for (size_t i = 0; i < std::size(casos); ++i) {
      const Value v = r.FieldByName("c" + QString::number(i))->Value();
      EXPECT_EQ(v.Type(), ValueType::DateTime) << casos[i].texto << " " << fuso;
      // 1e-9 of a day is under a tenth of a millisecond, fine enough to notice if the quarter
      // second of the .250 case were lost.
      EXPECT_NEAR(v.ToDateTime().Val, casos[i].esperado, 1e-9) << casos[i].texto << " " << fuso;
    }
  }
}

// ---- input that is no readable workbook

TEST(LeitorExcel, ArquivoInvalidoDaErroClaroComONome)
{
  // The QFile is closed when the lambda returns, so the bytes are on disk before a reader opens
  // the path.
  auto escreve = [](const QString& nome, const QByteArray& dados) {
    QFile f(Caminho(nome));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
    return f.fileName();
  };
  // Four MiB of blanks compress to very little, so the limit has to be measured on the unpacked
  // size. The case below allows 1 << 20 bytes, a quarter of this.
  QByteArray bomba = "<worksheet><sheetData>";
  bomba += QByteArray(4 << 20, ' ');
  bomba += "</sheetData></worksheet>";
  // The entities would expand to a mere 30 letters. The point is that the declaration alone gets
  // the file refused, whatever its size.
  const QByteArray risos = R"(<?xml version="1.0"?><!DOCTYPE lolz [<!ENTITY lol "lol">
<!ENTITY lol2 "&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;">]>
<workbook><sheets><sheet name="&lol2;" sheetId="1"/></sheets></workbook>)";
  // Builds a complete package in which just the sheet, or the workbook when given, differs, so
  // each error comes from that one part.
  auto pacote = [&](const char* nome, const QByteArray& planilha, const QByteArray& wb = PastaComUmaAba()) {
    return Pacote(nome, {{"_rels/.rels", RelsRaiz},
                         {"xl/workbook.xml", wb},
                         {"xl/_rels/workbook.xml.rels", RelsUmaAba},
                         {"xl/worksheets/sheet1.xml", planilha}});
  };
  struct Caso {
    QString arquivo;
    const char* motivo;
    qint64 limite = TbvExcelReader::LimitePadraoParte;
  };
  // The files are written while this table is initialised, before the loop starts. The package
  // "sem aba" has no relationships at all, and its workbook is still found under the usual name.
  // In the last case the index 3 points into shared strings that the package does not have, and
  // the cell is named by its counted position.
  const Caso casos[] = {
      {Caminho("não existe.xlsx"), "arquivo não encontrado"},
      {escreve("texto.xlsx", "Código;Nome\n1;Café\n"), "não é uma planilha do Excel no formato .xlsx"},
      {escreve("antiga.xlsx", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0')),
       "(.xls)"},
      {Pacote("sem pasta.xlsx", {{"leia-me.txt", "nada"}}),
       "a pasta de trabalho (xl/workbook.xml) não foi encontrada"},
      {Pacote("sem aba.xlsx", {{"xl/workbook.xml", "<workbook><sheets/></workbook>"}}),
       "não tem nenhuma planilha"},
      {pacote("quebrada.xlsx", "<worksheet><sheetData><row></sheetData>"),
       "a parte xl/worksheets/sheet1.xml não é um XML válido"},
      {pacote("bomba.xlsx", bomba), "a parte xl/worksheets/sheet1.xml passa do tamanho máximo permitido",
       1 << 20},
      {pacote("entidades.xlsx", "<worksheet/>", risos),
       "a parte xl/workbook.xml declara um tipo de documento (DTD)"},
      {pacote("indice.xlsx",
              R"(<worksheet><sheetData><row><c t="s"><v>3</v></c></row></sheetData></worksheet>)"),
       "índice de texto compartilhado inválido na célula L1C1"},
  };
  for (const Caso& k : casos) {
    try {
      // The errors are expected from the constructor itself, so a reader that exists has already
      // read its sheet. Any exception other than EExcelReader gets past the catch and fails the
      // test.
      TbvExcelReader r(k.arquivo, k.limite);
      ADD_FAILURE() << "sem erro: " << k.arquivo.toStdString();
    } catch (const EExcelReader& e) {
      EXPECT_TRUE(e.Message().startsWith("Não foi possível ler a planilha \"" + k.arquivo + "\": "))
          << e.Message().toStdString();
      EXPECT_TRUE(e.Message().contains(QString::fromUtf8(k.motivo))) << e.Message().toStdString();
    }
  }
  // The bomb is a valid sheet under the usual limit.
  EXPECT_EQ(TbvExcelReader(Caminho("bomba.xlsx")).RowCount(), 0);
}

} // namespace

} // namespace test_xlsx
