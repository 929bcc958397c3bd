// Every kind of value through bound parameters and back through fields, on both servers: by a plain
// INSERT, by the dataset's generated UPDATE, and as a condition.
#include "platform/rtl/DateTime.h"
#include "support/bvTestConnection.h"

#include <cmath>
#include <ctime>
#include <limits>
#include <tuple>
#include <vector>

namespace test_RoundTrip {

using namespace bv::db;
using bv::Value;

namespace {

// Wall-clock values are checked in a zone with daylight saving, so that a shift would show.
class SaoPauloZone : public ::testing::Environment {
public:
  // GoogleTest expands the parameter lists before it sets up environments, so Cases() is already
  // built when this runs. The zone therefore governs the connections and conversions made inside
  // the tests, not the table of values.
  void SetUp() override
  {
    // The variable has to be set before tzset(), which reads TZ and loads the rules the C
    // library's local-time functions then use.
    qputenv("TZ", "America/Sao_Paulo");
    tzset();
  }
};
// The initializer runs before main, which registers the environment in time for the run.
// GoogleTest owns the object and deletes it, so nothing here may delete this pointer.
[[maybe_unused]] ::testing::Environment* const zoneEnv =
    ::testing::AddGlobalTestEnvironment(new SaoPauloZone);

// Builds a date and time as a day number with the time as its fraction. Below day zero the
// fraction is subtracted, because its size still counts forward from midnight: 1899-12-29 06:00 is
// day -1 and time 0.25, so it becomes -1.25. Adding would give -0.75, which reads as 18:00 on day
// zero.
TDateTime DT(int y, int m, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
  const double day = bv::EncodeDate(y, m, d);
  const double t = bv::EncodeTime(h, mi, s, ms);
  return TDateTime(day >= 0 ? day + t : day - t);
}

// A time alone is the bare fraction with day part zero, so midnight is exactly 0.0 and has to come
// back as a value, not as null.
TDateTime TM(int h, int mi, int s, int ms = 0)
{
  return TDateTime(bv::EncodeTime(h, mi, s, ms));
}

// Yields 512 bytes, each value once going up and once going down. The zero bytes at both ends
// expose code that stops at a terminator or trims the tail, and the values from 128 up expose a
// pass through a text encoding.
QByteArray AllBytes()
{
  QByteArray b;
  for (int i = 0; i < 256; ++i)
    b.append(char(i));
  for (int i = 255; i >= 0; --i)
    b.append(char(i));
  return b;
}

struct TypeCase {
  const char* name;
  const char* pgType; // nullptr: not on that server
  const char* myType;
  // The kind declared on the parameter, which may differ from the column's: IntFromText sends
  // ftString to an integer column, and the ftUnknown cases declare no particular kind.
  TFieldType paramType;
  Value value;
  Value expected;     // unassigned: the value itself
  // This default does not survive: Cases() recomputes the flag for each entry.
  bool lookup = true; // also found by "where v = :v"
};

// Leaves the lookup member to its default. An omitted expected value stays unassigned, which is
// distinct from Value::Null() and is what Cases() tests for when filling it in.
TypeCase Case(const char* name, const char* pg, const char* my, TFieldType t, Value v,
              Value expected = Value())
{
  return {name, pg, my, t, std::move(v), std::move(expected)};
}

// Builds the table once and returns the same vector on each call, so references into it stay valid
// for the whole run. Tests are parameterized by position in this vector, so it must not change
// after it is built.
const std::vector<TypeCase>& Cases()
{
  static const std::vector<TypeCase> cases = [] {
    // Holds quotes, a backslash, comment marks, a dollar quote, something shaped like a parameter
    // and a character of four UTF-8 bytes. As a bound value it must arrive unchanged, since none
    // of it may be read as SQL.
    const QString tricky = QString::fromUtf8("D'Ávila \\ \"aspas\" çãéü 😀 ; -- :x /* */ $$ ' or '1'='1");
    // Currency's raw number counts ten-thousandths: FromRaw(1000) is 0.1 and
    // FromRaw(999999999999999) is 99999999999.9999, the largest numeric(15,4). In São Paulo 00:30
    // on 2018-11-04 never occurred, as clocks jumped from midnight to 01:00, and 23:30 on
    // 2019-02-16 occurred twice. A conversion through a local instant could move the first or
    // confuse the second. Stamp2038 is one second past what a signed 32-bit count from 1970 holds
    // in UTC.
    std::vector<TypeCase> v{
        Case("Text", "text", "text", ftString, tricky),
        Case("TextEmpty", "text", "text", ftString, QString("")),
        Case("TextNull", "text", "text", ftString, Value::Null()),
        Case("Varchar", "varchar(40)", "varchar(40)", ftString, QString::fromUtf8("João D'Ávila\\n")),
        Case("Bytes", "bytea", "longblob", ftBlob, AllBytes()),
        Case("BytesEmpty", "bytea", "longblob", ftBlob, QByteArray("")),
        Case("BytesNull", "bytea", "longblob", ftBlob, Value::Null()),
        Case("True", "boolean", "tinyint(1)", ftBoolean, true),
        Case("False", "boolean", "tinyint(1)", ftBoolean, false),
        Case("BoolNull", "boolean", "tinyint(1)", ftBoolean, Value::Null()),
        Case("IntMin", "integer", "int", ftInteger, std::numeric_limits<int32_t>::min()),
        Case("IntMax", "integer", "int", ftInteger, std::numeric_limits<int32_t>::max()),
        Case("IntNull", "integer", "int", ftInteger, Value::Null()),
        Case("IntFromText", "integer", "int", ftString, QString("42"), int32_t(42)),
        Case("SmallMin", "smallint", "smallint", ftSmallint, int32_t(-32768)),
        Case("BigMin", "bigint", "bigint", ftLargeint, std::numeric_limits<int64_t>::min()),
        Case("BigMax", "bigint", "bigint", ftLargeint, std::numeric_limits<int64_t>::max()),
        Case("BigNull", "bigint", "bigint", ftLargeint, Value::Null()),
        Case("NumericMax", "numeric(15,4)", "decimal(15,4)", ftBCD, Currency::FromRaw(999999999999999)),
        Case("NumericTiny", "numeric(15,4)", "decimal(15,4)", ftBCD, Currency::FromRaw(-1)),
        Case("NumericZero", "numeric(15,4)", "decimal(15,4)", ftCurrency, Currency()),
        Case("NumericNull", "numeric(15,4)", "decimal(15,4)", ftBCD, Value::Null()),
        Case("NumericFromFloat", "numeric(15,4)", "decimal(15,4)", ftFloat, 0.1, Currency::FromRaw(1000)),
        Case("NumericFromText", "numeric(15,4)", "decimal(15,4)", ftString, QString("-12345.6789"),
             Currency::FromRaw(-123456789)),
        Case("FloatTenth", "double precision", "double", ftFloat, 0.1),
        Case("FloatHuge", "double precision", "double", ftFloat, -1.7976931348623157e308),
        Case("FloatTiny", "double precision", "double", ftFloat, 1e-300),
        Case("FloatNull", "double precision", "double", ftFloat, Value::Null()),
        Case("Date1969", "date", "date", ftDate, DT(1969, 12, 31)),
        Case("DateBeforeDayZero", "date", "date", ftDate, DT(1899, 12, 29)),
        Case("DateYear1000", "date", "date", ftDate, DT(1000, 1, 1)),
        Case("DateDstStart", "date", "date", ftDate, DT(2018, 11, 4)),
        Case("DateLeap", "date", "date", ftDate, DT(2024, 2, 29)),
        Case("DateNull", "date", "date", ftDate, Value::Null()),
        Case("TimeMidnight", "time(3)", "time(3)", ftTime, TM(0, 0, 0)),
        Case("TimeLast", "time(3)", "time(3)", ftTime, TM(23, 59, 59, 999)),
        Case("TimeNull", "time(3)", "time(3)", ftTime, Value::Null()),
        Case("StampDstGap", "timestamp(3)", "datetime(3)", ftDateTime, DT(2018, 11, 4, 0, 30)),
        Case("StampDstRepeat", "timestamp(3)", "datetime(3)", ftDateTime, DT(2019, 2, 16, 23, 30)),
        Case("Stamp1960", "timestamp(3)", "datetime(3)", ftDateTime, DT(1960, 6, 15, 8, 9, 10, 123)),
        Case("StampNegative", "timestamp(3)", "datetime(3)", ftDateTime, DT(1899, 12, 29, 6, 0)),
        Case("Stamp2038", "timestamp(3)", "datetime(3)", ftDateTime, DT(2038, 1, 19, 3, 14, 8)),
        Case("StampMax", "timestamp(3)", "datetime(3)", ftDateTime, DT(9999, 12, 31, 23, 59, 59, 999)),
        Case("StampNull", "timestamp(3)", "datetime(3)", ftDateTime, Value::Null()),
        Case("StampZoned", "timestamptz(3)", nullptr, ftDateTime, DT(2024, 6, 1, 10, 20, 30, 456)),
        Case("StampZonedRepeat", "timestamptz(3)", nullptr, ftDateTime, DT(2019, 2, 16, 23, 30)),
        Case("UnknownTypeInt", "integer", "int", ftUnknown, int32_t(7)),
        Case("UnknownTypeText", "text", "text", ftUnknown, QString::fromUtf8("ação")),
    };
    // A second pass fills in what Case() left open, so the rows above state only what is special
    // about them.
    for (TypeCase& c : v) {
      // A null case has Value::Null() as its value and an unassigned expectation, so null is
      // copied here and remains distinguishable from "not given".
      if (c.expected.IsUnassigned()) c.expected = c.value;
      // The choice rests on the PostgreSQL type name even when the case runs on MySQL, so text and
      // bytea rows skip the lookup on both servers. The QByteArray wrapping makes this a
      // comparison of contents instead of pointers.
      c.lookup = c.pgType && QByteArray(c.pgType) != "bytea" && QByteArray(c.pgType) != "text";
    }
    return v;
  }();
  return cases;
}

// The parameter is a pair: true for MySQL or false for PostgreSQL, then the index into Cases().
class RoundTrip : public ::testing::TestWithParam<std::tuple<bool, size_t>> {};

// Checks the one row of an open query against the expected value, first as a generic Value and
// then through the typed accessor. The ASSERT leaves only this helper, not the calling test, so a
// wrong row count still lets the later routes run.
void ExpectValue(Query& q, const TypeCase& tc, const char* route)
{
  SCOPED_TRACE(route);
  ASSERT_EQ(q.RecordCount(), 1);
  Field& f = q.FieldByName("v");
  EXPECT_EQ(f.IsNull(), tc.expected.IsEmpty());
  // An empty expectation is compared as Value::Null(), so the field has to report null itself and
  // not some other empty state.
  EXPECT_EQ(f.AsValue(), tc.expected.IsEmpty() ? Value::Null() : tc.expected);
  // The accessor follows the type of the expected value, not the declared parameter kind:
  // NumericFromFloat sends a double but is read back with AsCurrency. A null expectation falls to
  // the default, having been checked above.
  switch (tc.expected.Type()) {
  case bv::ValueType::String: EXPECT_EQ(f.AsString(), tc.expected.ToString()); break;
  case bv::ValueType::Bytes: EXPECT_EQ(f.AsBytes(), tc.expected.ToBytes()); break;
  case bv::ValueType::Currency: EXPECT_EQ(f.AsCurrency(), tc.expected.ToCurrency()); break;
  case bv::ValueType::Int64: EXPECT_EQ(f.AsLargeInt(), tc.expected.ToInt64()); break;
  case bv::ValueType::Int32: EXPECT_EQ(f.AsInteger(), tc.expected.ToInt32()); break;
  // Compared exactly, with no tolerance: a double has to come back bit for bit equal in value, so
  // a driver that printed too few digits would fail on 0.1.
  case bv::ValueType::Double: EXPECT_EQ(f.AsFloat(), tc.expected.ToDouble()); break;
  case bv::ValueType::Boolean: EXPECT_EQ(f.AsBoolean(), tc.expected.ToBool()); break;
  case bv::ValueType::DateTime: EXPECT_EQ(f.AsDateTime(), tc.expected.ToDateTime()); break;
  default: break;
  }
}

// Takes one value through three routes on a fresh table: bound INSERT, the dataset's UPDATE, and a
// bound condition. The same sel query is reopened to read the stored result after each write.
TEST_P(RoundTrip, ThroughParametersAndFields)
{
  const bool my = std::get<0>(GetParam());
  const TypeCase& tc = Cases()[std::get<1>(GetParam())];
  const char* type = my ? tc.myType : tc.pgType;
  // CasosAplicaveis() leaves out pairs with no type name, so this guards the QLatin1String below
  // should the two ever disagree.
  ASSERT_NE(type, nullptr);
  auto c = bvtest::OpenConnection(my);
  // Every case uses the same table name with another column type, so the table of the preceding
  // case has to go first.
  c->ExecSQL("drop table if exists rt");
  // A column type cannot be a bound parameter, so it is put into the text; it comes from the
  // literals in Cases().
  c->ExecSQL(QStringLiteral("create table rt (id int primary key, v %1)").arg(QLatin1String(type)));

  Query ins(c.get());
  ins.SetSQL("insert into rt (id, v) values (:id, :v)");
  ins.ParamByName("id").SetAsInteger(1);
  // The kind is declared for nulls too, since a null carries no type of its own.
  ins.ParamByName("v").SetDataType(tc.paramType);
  ins.ParamByName("v").SetValue(tc.value);
  EXPECT_EQ(ins.ExecSQL(), 1);

  Query sel(c.get());
  sel.SetSQL("select id, v from rt where id = :id");
  sel.ParamByName("id").SetAsInteger(1);
  sel.Open();
  ExpectValue(sel, tc, "insert");

  // The dataset's own UPDATE: first to null, then back to the value.
  Query ed(c.get());
  ed.SetSQL("select id, v from rt");
  ed.Open();
  ed.Edit();
  // Clearing first makes the second Post a real change from null to the value. Without it, the
  // dataset would be handed what the row already holds, and a write that did nothing would pass.
  ed.FieldByName("v").Clear();
  ed.Post();
  EXPECT_TRUE(ed.FieldByName("v").IsNull());
  ed.Edit();
  // The expected form is written here, not the one sent by the INSERT, because the field holds the
  // column's kind: for IntFromText that is the integer 42, not the text "42".
  ed.FieldByName("v").SetValue(tc.expected);
  ed.Post();
  // This reads the dataset's own copy after Post; the reopened sel below then checks what the
  // server stored.
  ExpectValue(ed, tc, "dataset, before reopening");
  sel.Close();
  sel.Open();
  ExpectValue(sel, tc, "dataset update");

  // In SQL a comparison with null is never true, so a null case would count zero rows even when
  // stored correctly.
  if (tc.lookup && !tc.expected.IsEmpty()) {
    Query find(c.get());
    find.SetSQL("select count(*) from rt where v = :v");
    // Uses the same kind and value as the INSERT, so the conversion is tested inside a comparison
    // as well: text "42" has to match the integer 42.
    find.ParamByName("v").SetDataType(tc.paramType);
    find.ParamByName("v").SetValue(tc.value);
    find.Open();
    EXPECT_EQ(find.Fields(0).AsInteger(), 1) << "lookup by value";
  }
}

// One case per server that has the kind (timestamptz is PostgreSQL's only).
std::vector<std::tuple<bool, size_t>> CasosAplicaveis()
{
  std::vector<std::tuple<bool, size_t>> casos;
  // PostgreSQL cases come first, then MySQL. The index stored is the position in Cases(), not in
  // this list, so skipped rows do not shift the others.
  for (bool my : {false, true})
    for (size_t i = 0; i < Cases().size(); ++i)
      if (my ? Cases()[i].myType : Cases()[i].pgType) casos.emplace_back(my, i);
  return casos;
}

INSTANTIATE_TEST_SUITE_P(Values, RoundTrip, ::testing::ValuesIn(CasosAplicaveis()),
                         [](const ::testing::TestParamInfo<RoundTrip::ParamType>& i) {
                           // GoogleTest needs unique names made of letters, digits and
                           // underscores, so the names in Cases() must keep to that. The first row
                           // on PostgreSQL becomes "PostgreSQL_Text".
                           return std::string(std::get<0>(i.param) ? "MySQL_" : "PostgreSQL_") +
                                  Cases()[std::get<1>(i.param)].name;
                         });

TEST(RoundTripZone, PostgreSqlSessionSpeaksTheLocalZone)
{
  auto c = bvtest::OpenConnection(false);
  Query q(c.get());
  // The literal states its own offset, so it is a fixed instant, 11:00 UTC. São Paulo has been at
  // -03 all year round since 2019, so the local reading is 08:00 again.
  q.SetSQL("select current_setting('TimeZone'), '2024-01-15 08:00:00-03'::timestamptz");
  q.Open();
  EXPECT_EQ(q.Fields(0).AsString(), "America/Sao_Paulo");
  EXPECT_EQ(q.Fields(1).AsDateTime(), DT(2024, 1, 15, 8, 0)); // shown in the local zone, not shifted
  // The text form puts the day first, so the date is read as 15 January.
  EXPECT_EQ(q.Fields(1).AsString(), "15/01/2024 08:00:00");
}

} // namespace

} // namespace test_RoundTrip
