/*
 * Checks how values enter and leave entity members: the Nullable wrapper by itself, property
 * metadata that reads and writes members by name, the SQL and date text helpers, and members
 * filled from database cells. The metadata tests take a property of TTodosTipos through P, write
 * it from a variant or a field, and compare the member or its variant form with a table of cases.
 * The same member kind follows different rules by route, so blank, null and malformed input is
 * tried on each route separately. The tests on plain values need no server, while the
 * LeituraDeCampo ones create their own table and run once per server.
 */
#include "TestEntities.h"
#include "persistence/bvFuncoesSQL.h"
#include "persistence/bvRTTIHelper.h"
#include "persistence/jsonbr.utils.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestConnection.h"

#include <gtest/gtest.h>
#include <optional>

namespace test_values {

using namespace bv;

namespace {
// The name must be one that TTodosTipos publishes, since the pointer found is dereferenced at
// once; a case added to a table needs its property declared there first.
const PropertyMeta& P(const char* name)
{
  return *TTodosTipos::Meta().FindProperty(name);
}
// Builds the expected serial date-time: whole days counted from 1899-12-30 plus the time of day as
// a fraction, so noon on day zero is 0.5.
double DT(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
  const double day = EncodeDate(y, mo, d), time = EncodeTime(h, mi, s, ms);
  // Before day zero the fraction still counts away from zero. For 1850-01-02 06:30 the day is
  // -18259 and the time about 0.2708, so the result is -18259.2708; adding the time would give a
  // moment on another day.
  return day >= 0 ? day + time : day - time;
}
} // namespace

// Separates "no value" from "holds the type's zero" through each way of building, assigning,
// comparing and clearing a Nullable.
TEST(Nullable, ValoresVaziosEPresentes)
{
  Nullable<int32_t> n;
  EXPECT_FALSE(n.HasValue());
  // Converting an empty instance yields zero instead of raising, so a caller that must tell empty
  // from 0 has to ask HasValue first.
  EXPECT_EQ(int32_t(n), 0);
  EXPECT_EQ(n.ToString(), "Null");
  EXPECT_TRUE(n.ToVariant().IsNull());
  EXPECT_EQ(n.GetValueOrDefault(5), 5);
  // The fallback stands in for a missing value, not for a zero: a held 0 comes back as 0, not 5.
  EXPECT_EQ(Nullable<int32_t>(0).GetValueOrDefault(5), 0);
  EXPECT_EQ(n.GetValueOrDefault(), 0);
  EXPECT_EQ(Nullable<int32_t>(8).GetValueOrDefault(), 8);

  // A default QString handed over as text is still a value, so the result is present with empty
  // text, unlike an instance built from a null variant.
  Nullable<QString> t = Nullable<QString>::Create(QString());
  EXPECT_TRUE(t.HasValue());
  EXPECT_EQ(t.ToString(), "");

  EXPECT_EQ(Nullable<int32_t>(), Nullable<int32_t>());
  EXPECT_NE(Nullable<int32_t>(), Nullable<int32_t>(0));
  EXPECT_EQ(Nullable<double>(1.0), Nullable<double>(1.0));
  // Floating equality has no tolerance: 0.1 + 0.2 is 0.30000000000000004 in binary floating point
  // and so differs from 0.3.
  EXPECT_NE(Nullable<double>(0.1 + 0.2), Nullable<double>(0.3));

  // Text compares case by case; the null pointer and a null variant clear what was held.
  EXPECT_NE(Nullable<QString>(QString("a")), Nullable<QString>(QString("A")));
  Nullable<int32_t> a(3);
  a = nullptr;
  EXPECT_FALSE(a.HasValue());
  // Assigning a variant refills an instance that was just emptied, which makes the null assigned
  // next a real change of state.
  a = Value(int32_t(4));
  EXPECT_EQ(a, Nullable<int32_t>(4));
  a = Value::Null();
  EXPECT_FALSE(a.HasValue());
  EXPECT_EQ(int32_t(a), 0);

  Nullable<int32_t> c(7);
  c.Clear();
  EXPECT_FALSE(c.HasValue());
  // Clearing also resets what the conversion returns: the old 7 must not show through.
  EXPECT_EQ(int32_t(c), 0);

  EXPECT_FALSE(NullableFromPointer<int32_t>(nullptr).HasValue());
  // The pointee is 0 on purpose: the pointer itself is refused whatever it points to, and null is
  // the one pointer accepted.
  int x = 0;
  try {
    NullableFromPointer<int32_t>(&x);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Cannot assigned non-null pointer to nullable type.");
  }
}

// Building from a variant converts between kinds under strict rules. Both null and unassigned
// variants give an empty instance.
TEST(Nullable, CriacaoPorVariante)
{
  EXPECT_FALSE(Nullable<int32_t>::Create(Value::Null()).HasValue());
  EXPECT_FALSE(Nullable<int32_t>::Create(Value()).HasValue());
  EXPECT_EQ(Nullable<int32_t>::Create(Value(int32_t(16))).Value(), 16);
  const double dia = DT(2024, 3, 5);
  EXPECT_EQ(Nullable<TDateTime>::Create(Value(TDateTime(dia))).Value().Val, dia);
  EXPECT_THROW(Nullable<int32_t>::Create(Value("12")), EVariantError); // no text parsing here
  EXPECT_EQ(Nullable<bool>::Create(Value(true)).Value(), true);
  // The text instance takes any value as its text.
  for (const auto& [v, texto] : {std::pair{Value(int32_t(12)), "12"}, std::pair{Value(QStringLiteral("")), ""}}) {
    // An empty text variant gives a present, empty text; the emptiness rule for null variants does
    // not extend to it.
    const Nullable<QString> t = Nullable<QString>::Create(v);
    EXPECT_TRUE(t.HasValue()) << texto;
    EXPECT_EQ(t.Value(), QString::fromUtf8(texto));
  }
  EXPECT_EQ(Nullable<TDate>(TDate(dia)).ToString(), "05/03/2024");
  EXPECT_EQ(Nullable<TDateTime>(TDateTime(DT(2024, 3, 5, 14, 7, 9))).ToString(), "05/03/2024 14:07:09");
  EXPECT_EQ(Nullable<TDateTime>(TDateTime(dia)).ToString(), "05/03/2024");
  // Only exactly midnight leaves the time out: half a minute or half a second past it is written.
  EXPECT_EQ(Nullable<TDateTime>(TDateTime(DT(2024, 3, 5, 0, 0, 30))).ToString(), "05/03/2024 00:00:30");
  // Milliseconds are not printed, yet they make the time part nonzero, so the text ends in
  // 00:00:00 where exact midnight would print the date alone.
  EXPECT_EQ(Nullable<TDateTime>(TDateTime(DT(2024, 3, 5, 0, 0, 0, 500))).ToString(), "05/03/2024 00:00:00");
}

// The text and variant form of each kind, and which variant kinds convert into which instance.
TEST(Nullable, FormasDeTextoEVarianteDeCadaTipo)
{
  // One moment with both a date and a time serves the three date kinds, so the cases show what
  // each leaves out of its text and what it keeps in its variant.
  const double momento = DT(2024, 3, 5, 14, 7, 9);
  // Each row pairs the text and variant obtained with those expected, plus the variant's kind.
  // Currency::FromRaw counts ten-thousandths, so 15000 is 1,5 and 12345678905 is 1234567,8905.
  const struct {
    QString texto, esperado;
    Value variante, valor;
    ValueType tipo;
  } casos[] = {
      {Nullable<bool>(true).ToString(), "True", Nullable<bool>(true).ToVariant(), true, ValueType::Boolean},
      {Nullable<bool>(false).ToString(), "False", Nullable<bool>(false).ToVariant(), false, ValueType::Boolean},
      {Nullable<int32_t>(-42).ToString(), "-42", Nullable<int32_t>(-42).ToVariant(), int32_t(-42), ValueType::Int32},
      {Nullable<int64_t>(int64_t(9000000000)).ToString(), "9000000000",
       Nullable<int64_t>(int64_t(9000000000)).ToVariant(), int64_t(9000000000), ValueType::Int64},
      {Nullable<double>(2.5).ToString(), "2,5", Nullable<double>(2.5).ToVariant(), 2.5, ValueType::Double},
      // The general form: fifteen digits, plain up to 1E15.
      {Nullable<double>(1234567.25).ToString(), "1234567,25", Nullable<double>(1234567.25).ToVariant(), 1234567.25,
       ValueType::Double},
      {Nullable<double>(1.0 / 3).ToString(), "0,333333333333333", Nullable<double>(1.0 / 3).ToVariant(), 1.0 / 3,
       ValueType::Double},
      {Nullable<Currency>(Currency::FromRaw(15000)).ToString(), "1,5",
       Nullable<Currency>(Currency::FromRaw(15000)).ToVariant(), Currency::FromRaw(15000), ValueType::Currency},
      {Nullable<Currency>(Currency::FromRaw(12345678905)).ToString(), "1234567,8905",
       Nullable<Currency>(Currency::FromRaw(12345678905)).ToVariant(), Currency::FromRaw(12345678905),
       ValueType::Currency},
      {Nullable<TTime>(TTime(momento)).ToString(), "14:07:09", Nullable<TTime>(TTime(momento)).ToVariant(),
       TDateTime(momento), ValueType::DateTime},
      {Nullable<TDate>(TDate(momento)).ToString(), "05/03/2024", Nullable<TDate>(TDate(momento)).ToVariant(),
       TDateTime(momento), ValueType::DateTime},
      {Nullable<TDateTime>(TDateTime(momento)).ToString(), "05/03/2024 14:07:09",
       Nullable<TDateTime>(TDateTime(momento)).ToVariant(), TDateTime(momento), ValueType::DateTime},
      {Nullable<QString>(QString("Ab")).ToString(), "Ab", Nullable<QString>(QString("Ab")).ToVariant(),
       QString("Ab"), ValueType::String},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(c.texto, c.esperado);
    // The kind is checked apart from the value. A TDate and a TTime both yield a DateTime variant
    // with the whole moment: the date prints 05/03/2024 but still carries 14:07:09.
    EXPECT_EQ(c.variante.Type(), c.tipo) << c.esperado.toStdString();
    EXPECT_EQ(c.variante, c.valor) << c.esperado.toStdString();
  }
  // The conversion to a variant is ToVariant: null when empty, the value's own kind otherwise.
  const Value vazio = Nullable<int32_t>();
  EXPECT_TRUE(vazio.IsNull());
  // These rely on the implicit conversion, so the declared type Value matters; auto would keep
  // them as Nullable and test nothing about variants.
  const Value inteiro = Nullable<int32_t>(-42), texto = Nullable<QString>(QString("Ab")),
              dia = Nullable<TDate>(TDate(momento));
  EXPECT_EQ(inteiro.Type(), ValueType::Int32);
  EXPECT_EQ(inteiro, Value(int32_t(-42)));
  EXPECT_EQ(texto, Value(QString("Ab")));
  EXPECT_EQ(dia.Type(), ValueType::DateTime);
  EXPECT_EQ(dia, Value(TDateTime(momento)));

  // Integers widen and turn into floats and dates; floats never narrow to integers; Boolean stays apart.
  EXPECT_EQ(Nullable<int64_t>::Create(Value(int32_t(7))).Value(), 7);
  // A 64-bit variant may enter a 32-bit instance when its number fits, as -9 does here.
  EXPECT_EQ(Nullable<int32_t>::Create(Value(int64_t(-9))).Value(), -9);
  EXPECT_EQ(Nullable<double>::Create(Value(Currency::FromRaw(15000))).Value(), 1.5);
  EXPECT_EQ(Nullable<double>::Create(Value(int32_t(3))).Value(), 3.0);
  // A double becomes currency by scaling to ten-thousandths: 2.5 is held as raw 25000.
  EXPECT_EQ(Nullable<Currency>::Create(Value(2.5)).Value(), Currency::FromRaw(25000));
  EXPECT_EQ(Nullable<Currency>::Create(Value(int64_t(-3))).Value(), Currency::FromRaw(-30000));
  // Creating a TDate does not cut off the time of day; the full serial number is kept.
  EXPECT_EQ(Nullable<TDate>::Create(Value(TDateTime(momento))).Value().Val, momento);
  EXPECT_THROW(Nullable<int32_t>::Create(Value(2.5)), EVariantError);
  EXPECT_THROW(Nullable<int32_t>::Create(Value(true)), EVariantError);
  EXPECT_THROW(Nullable<bool>::Create(Value(int32_t(1))), EVariantError);
  try {
    // A text that would parse as a number is still refused here. SetValueNullable, tested further
    // down, is the route that parses text.
    Nullable<double>::Create(Value("1,5"));
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Invalid class typecast");
  }
}

// IsNullableVazio treats a held zero or empty text like a missing value, which is wider than
// HasValue being false.
TEST(AcessoPropriedades, VazioDeNullable)
{
  TTodosTipos e;
  e.NInt = 0;
  e.NTexto = QString();
  // Boolean is the exception: false is a real answer, so it is not counted as empty.
  e.NBool = false;
  EXPECT_TRUE(P("NInt").IsNullableVazio(e));
  EXPECT_TRUE(P("NTexto").IsNullableVazio(e));
  EXPECT_TRUE(P("NData").IsNullableVazio(e));
  EXPECT_FALSE(P("NBool").IsNullableVazio(e));
  EXPECT_FALSE(P("Codigo").IsNullableVazio(e)); // not a Nullable
  e.NInt = 3;
  EXPECT_FALSE(P("NInt").IsNullableVazio(e));
  EXPECT_EQ(P("NInt").GetValueNullable(e), Value(int32_t(3)));
  e.NInt.Clear();
  // The two getters mark absence differently: a cleared Nullable gives a null variant, while
  // GetValueVariant on a plain property gives an unassigned one.
  EXPECT_TRUE(P("NInt").GetValueNullable(e).IsNull());
  EXPECT_TRUE(P("Codigo").GetValueVariant(e).IsUnassigned());
}

// The type tests and the type T of every kind of property.
TEST(AcessoPropriedades, ReconhecimentoDeTipos)
{
  // The columns follow the order of the checks below. Plain kinds answer no to the Nullable tests
  // and have neither a base kind nor a type kind; a blob is recognised for Foto but not for the
  // byte array Bytes.
  const struct {
    const char* prop;
    bool nullable, blob, dataHora, data, hora;
    std::optional<PropKind> base;
    TypeKind tipo;
  } casos[] = {
      {"Codigo", false, false, false, false, false, std::nullopt, TypeKind::Unknown},
      {"Ativo", false, false, false, false, false, std::nullopt, TypeKind::Unknown},
      {"Momento", false, false, false, false, false, std::nullopt, TypeKind::Unknown},
      {"Nome", false, false, false, false, false, std::nullopt, TypeKind::Unknown},
      {"Livre", false, false, false, false, false, std::nullopt, TypeKind::Unknown},
      {"Foto", false, true, false, false, false, std::nullopt, TypeKind::Unknown},
      {"Bytes", false, false, false, false, false, std::nullopt, TypeKind::Unknown},
      {"NTexto", true, false, false, false, false, PropKind::String, TypeKind::String},
      {"NBool", true, false, false, false, false, PropKind::Boolean, TypeKind::Enumeration},
      {"NInt", true, false, false, false, false, PropKind::Integer, TypeKind::Integer},
      {"NInt64", true, false, false, false, false, PropKind::Int64, TypeKind::Int64},
      {"NDouble", true, false, false, false, false, PropKind::Double, TypeKind::Float},
      {"NCurr", true, false, false, false, false, PropKind::Currency, TypeKind::Float},
      {"NData", true, false, false, true, false, PropKind::Date, TypeKind::Float},
      {"NHora", true, false, false, false, true, PropKind::Time, TypeKind::Float},
      {"NMomento", true, false, true, true, false, PropKind::DateTime, TypeKind::Float},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.prop);
    const PropertyMeta& p = P(c.prop);
    EXPECT_EQ(p.IsNullable(), c.nullable);
    EXPECT_EQ(p.IsTBlob(), c.blob);
    EXPECT_EQ(p.IsNullableDateTime(), c.dataHora);
    // The date tests overlap: NMomento answers yes both as date-time and as date, while NData is a
    // date alone. Code that branches on them must test the date-time first.
    EXPECT_EQ(p.IsNullableDate(), c.data);
    EXPECT_EQ(p.IsNullableTime(), c.hora);
    EXPECT_EQ(TipoBaseNullable(p.Kind), c.base);
    EXPECT_EQ(NullableTypeKind(p.Kind), c.tipo);
  }
}

// A Nullable of each instance holding 0 (or the empty text) counts as empty; any other value does not.
TEST(AcessoPropriedades, VazioDeCadaNullable)
{
  // Two entities hold opposite extremes: zero has a present zero in each Nullable, cheio something
  // other than zero in each.
  TTodosTipos zero, cheio;
  zero.NTexto = QString();
  zero.NBool = false;
  zero.NInt = 0;
  zero.NInt64 = int64_t(0);
  zero.NDouble = 0.0;
  zero.NCurr = Currency();
  zero.NData = TDate(0.0);
  zero.NHora = TTime(0.0);
  zero.NMomento = TDateTime(0.0);
  cheio.NTexto = QString("x");
  cheio.NBool = true;
  cheio.NInt = -1;
  cheio.NInt64 = int64_t(1);
  cheio.NDouble = 0.5;
  // One raw unit, 0.0001, is the smallest currency amount above zero and already counts as a
  // value.
  cheio.NCurr = Currency::FromRaw(1);
  cheio.NData = TDate(DT(2024, 3, 5));
  // One second past midnight is a fraction of about 0.0000116, so the emptiness test must compare
  // the full number and not a rounded one.
  cheio.NHora = TTime(EncodeTime(0, 0, 1, 0));
  cheio.NMomento = TDateTime(DT(2024, 3, 5, 1));
  for (const char* prop : {"NTexto", "NInt", "NInt64", "NDouble", "NCurr", "NData", "NHora", "NMomento"}) {
    EXPECT_TRUE(P(prop).IsNullableVazio(zero)) << prop;
    EXPECT_TRUE(P(prop).IsNullableVazio(TTodosTipos())) << prop; // no value
    EXPECT_FALSE(P(prop).IsNullableVazio(cheio)) << prop;
  }
  // Only zero is empty: a value below it is not.
  TTodosTipos negativo;
  negativo.NInt64 = int64_t(-1);
  negativo.NDouble = -0.5;
  negativo.NCurr = Currency::FromRaw(-1);
  negativo.NData = TDate(-1.0);
  // Half a day below zero has a whole part of zero, so looking at the day number alone would call
  // it empty.
  negativo.NMomento = TDateTime(-0.5);
  for (const char* prop : {"NInt64", "NDouble", "NCurr", "NData", "NMomento"})
    EXPECT_FALSE(P(prop).IsNullableVazio(negativo)) << prop;
  EXPECT_FALSE(P("NBool").IsNullableVazio(zero));
  EXPECT_TRUE(P("NBool").IsNullableVazio(TTodosTipos()));
  EXPECT_EQ(P("NDouble").GetValueVariant(cheio), Value(0.5));
  // On a Nullable property GetValueVariant reports a missing value as null, not as unassigned.
  EXPECT_TRUE(P("NDouble").GetValueVariant(TTodosTipos()).IsNull());
}

// Each Nullable instance from a variant: numbers parse text, dates read the fixed forms, a null or
// unassigned variant empties; text and Boolean take the variant as it is.
TEST(AcessoPropriedades, SetValueNullablePorInstancia)
{
  // 9007199254740993 is 2^53 + 1, which a double cannot hold, so the NInt64 row fails if the text
  // is parsed through floating point. The NHora row uses day zero, 1899-12-30, so that the number
  // left is the time fraction alone.
  const struct {
    const char* prop;
    Value entrada, esperado;
  } casos[] = {
      {"NInt", Value("17"), Value(int32_t(17))},
      {"NInt64", Value("9007199254740993"), Value(int64_t(9007199254740993LL))},
      {"NDouble", Value("2,5"), Value(2.5)},
      {"NCurr", Value("12,3456"), Value(Currency::FromRaw(123456))},
      {"NTexto", Value("abc"), Value("abc")},
      {"NTexto", Value(""), Value("")},
      {"NBool", Value(true), Value(true)},
      {"NData", Value("2024-03-05"), Value(TDateTime(DT(2024, 3, 5)))},
      {"NHora", Value("1899-12-30 14:07:09"), Value(TDateTime(EncodeTime(14, 7, 9, 0)))},
      {"NMomento", Value("05/03/2024 14:07:09"), Value(TDateTime(DT(2024, 3, 5, 14, 7, 9)))},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.prop);
    TTodosTipos e;
    P(c.prop).SetValueNullable(e, c.entrada);
    EXPECT_EQ(P(c.prop).GetValueNullable(e), c.esperado);
    for (const Value& vazio : {Value::Null(), Value()}) {
      // The entity still holds the value just written, so each emptying must really clear it. The
      // second pass starts from an instance that is already empty and must leave it so.
      P(c.prop).SetValueNullable(e, vazio);
      EXPECT_TRUE(P(c.prop).GetValueNullable(e).IsNull());
    }
  }
}

// SetValueFromVariant is the general entry point: it picks the conversion from the property's
// kind. The rules for blanks differ between kinds, so each one is pinned here.
TEST(AcessoPropriedades, SetValueFromVariantPorTipo)
{
  TTodosTipos e;
  e.Codigo = 9;
  e.Peso = 2.5;
  // Blank text resets a floating member to 0, whereas the integer set just above keeps its 9 under
  // the same input.
  P("Peso").SetValueFromVariant(Value(""), e);
  EXPECT_EQ(e.Peso, 0.0);
  P("Codigo").SetValueFromVariant(Value(""), e);
  EXPECT_EQ(e.Codigo, 9);
  // An empty, null or unassigned variant: the integers keep their value, the floating kinds hold 0.
  for (const Value& vazio : {Value(""), Value::Null(), Value()}) {
    // A new entity for each blank variant, with nonzero starting values, lets a kept member and a
    // zeroed one be told apart.
    TTodosTipos n;
    n.Codigo = 9;
    n.Grande = 9;
    n.Peso = 2.5;
    n.Valor = Currency::FromRaw(25000);
    for (const char* prop : {"Codigo", "Grande", "Peso", "Valor"})
      EXPECT_NO_THROW(P(prop).SetValueFromVariant(vazio, n)) << prop;
    EXPECT_EQ(n.Codigo, 9);
    EXPECT_EQ(n.Grande, 9);
    EXPECT_EQ(n.Peso, 0.0);
    EXPECT_EQ(n.Valor, Currency());
  }
  P("Codigo").SetValueFromVariant(Value("42"), e);
  EXPECT_EQ(e.Codigo, 42);
  // 2^53 + 1 again: the integer must be read from the text directly, since passing through a
  // double would lose the last unit.
  P("Grande").SetValueFromVariant(Value("9007199254740993"), e);
  EXPECT_EQ(e.Grande, 9007199254740993LL);
  P("Ativo").SetValueFromVariant(Value("true"), e);
  EXPECT_TRUE(e.Ativo);
  // An enumeration is set from its ordinal; 2 is Azul.
  P("Cor").SetValueFromVariant(Value(int32_t(2)), e);
  EXPECT_EQ(e.Cor, TCor::Azul);
  P("Valor").SetValueFromVariant(Value("12,3456"), e);
  EXPECT_EQ(e.Valor, Currency::FromRaw(123456));
  P("Momento").SetValueFromVariant(Value("2024-03-05 14:07:09"), e);
  EXPECT_EQ(e.Momento.Val, DT(2024, 3, 5, 14, 7, 9));
  P("Dia").SetValueFromVariant(Value("05/03/2024"), e);
  EXPECT_EQ(e.Dia.Val, DT(2024, 3, 5));
  P("Nome").SetValueFromVariant(Value::Null(), e);
  EXPECT_EQ(e.Nome, "");
  // Each character becomes one byte: the character E9 is stored as the single byte E9, not as its
  // two-byte UTF-8 form.
  P("Oito").SetValueFromVariant(Value(QString::fromLatin1("\xE9\x01")), e);
  EXPECT_EQ(e.Oito, QByteArray("\xE9\x01"));
  // Text for a blob is decoded as Base64. The expected array needs its explicit length because its
  // first byte is zero, which would otherwise end the literal.
  P("Foto").SetValueFromVariant(Value("AAEC"), e);
  EXPECT_EQ(e.Foto.ToBytes(), QByteArray("\x00\x01\x02", 3));
  P("NInt").SetValueFromVariant(Value("17"), e);
  EXPECT_EQ(e.NInt.Value(), 17);
  P("NInt").SetValueFromVariant(Value::Null(), e);
  EXPECT_FALSE(e.NInt.HasValue());
  P("NData").SetValueFromVariant(Value("05/03/2024"), e);
  EXPECT_EQ(e.NData.Value().Val, DT(2024, 3, 5));
  // A text that is no date raises and leaves the value, plain or Nullable.
  for (const char* prop : {"Dia", "Momento", "NData"})
    for (const char* texto : {"2024-02-30", "2024-13-45 99:99:99", "ontem"}) {
      // The state is taken before the attempt, so the last check proves that the conversion
      // finishes before the member is touched.
      const QString antes = P(prop).GetValue(e).ToString();
      EXPECT_THROW(P(prop).SetValueFromVariant(Value(texto), e), Exception) << prop << " " << texto;
      EXPECT_EQ(P(prop).GetValue(e).ToString(), antes) << prop << " " << texto;
    }

  // A date property from an empty, null or unassigned variant holds 0; a byte array takes nothing.
  for (const char* prop : {"Dia", "Hora", "Momento"})
    for (const Value& vazio : {Value(""), Value::Null(), Value()}) {
      // All three members get a nonzero value again on each pass; otherwise the 0 left by an
      // earlier pass would satisfy the check.
      e.Dia = DT(2000, 1, 1);
      e.Hora = EncodeTime(10, 0, 0);
      e.Momento = DT(2000, 1, 1, 10);
      P(prop).SetValueFromVariant(vazio, e);
      EXPECT_EQ(P(prop).GetValue(e).ToDouble(), 0.0) << prop;
    }
  e.Bytes = QByteArray("antes");
  P("Bytes").SetValueFromVariant(Value(QByteArray("depois")), e);
  // The write raises nothing and changes nothing. Bytes are filled through SetValueFromField
  // instead.
  EXPECT_EQ(QByteArray(e.Bytes), QByteArray("antes"));

  // A variant property takes the variant itself.
  P("Livre").SetValueFromVariant(Value(int32_t(3)), e);
  EXPECT_EQ(e.Livre.Type(), ValueType::Int32);
  EXPECT_EQ(e.Livre, Value(int32_t(3)));

  e.Codigo = 5;
  // The inner error's text is obtained by provoking the same conversion directly, so the
  // comparison follows whatever wording the variant conversion uses.
  QString erro;
  try {
    (void)Value("abc").ToInt32();
  } catch (const std::exception& ex) {
    erro = ExceptionMessage(ex);
  }
  ASSERT_FALSE(erro.isEmpty());
  try {
    P("Codigo").SetValueFromVariant(Value("abc"), e);
    FAIL();
  } catch (const Exception& ex) {
    // The property's name is put in front, then a line break, then the original text, so the
    // reader learns both which member failed and why.
    EXPECT_EQ(ex.Message(), "Erro no SetValue() da propriedade [Codigo]\r\n" + erro);
  }
  // The failed write leaves the 5 set before the attempt.
  EXPECT_EQ(e.Codigo, 5);
}

// Covers the text helpers: cleaning text for SQL, cutting, searching from the end, and compressed
// text that falls back to its input when it cannot be unpacked.
TEST(FuncoesSQL, TextosDeSQL)
{
  // The quote is replaced by a space rather than doubled, and a backslash is doubled unless the
  // second argument is true. The C++ literals escape each backslash again, so four in the source
  // are two in the text.
  EXPECT_EQ(TrataTextoSQL("O'Brien\\x"), "O Brien\\\\x");
  EXPECT_EQ(TrataTextoSQL("O'Brien\\x", true), "O Brien\\x");
  EXPECT_EQ(CopiaEsquerda("abcdef", 3), "abc");
  EXPECT_EQ(CopiaEsquerda("abcdef", 10), "abcdef");
  EXPECT_EQ(CopiaEsquerda("abcdef", 0), "");
  // Positions count from 1 and letter case is ignored for A to Z: the blank before "order" is the
  // sixteenth character. A result of 0 means not found.
  EXPECT_EQ(UltimaPosicao(" ORDER BY ", "select a from t order by a"), 16);
  EXPECT_EQ(UltimaPosicao("x", "abc"), 0);
  // Overlapping matches count: in "aaa" the last "aa" starts at 2.
  EXPECT_EQ(UltimaPosicao("aa", "aaa"), 2);
  EXPECT_EQ(UltimaPosicao(QString::fromUtf8("CAFÉ"), QString::fromUtf8("um café")), 0) << "only A to Z fold";
  const QString json = "{\"nome\":\"Jo\u00e3o\"}";
  // Text that was not packed comes back unchanged, so a reader can pass packed and plain text
  // through the same call.
  EXPECT_EQ(DescompactaTexto(json), json);
  const QString acentos = QString::fromUtf8("ação, café, pão de açúcar");
  EXPECT_EQ(DescompactaTexto(CompactaTexto(acentos)), acentos);
  EXPECT_EQ(DescompactaTexto("não é base64 !!"), "não é base64 !!");
  // Another gzip writer's text reads; Base64 that is no gzip, and gzip of bytes that are no UTF-8, give the
  // input back.
  EXPECT_EQ(DescompactaTexto("H4sIAAAAAAACA0tOTDu8EgC1Qq2YBQAAAA=="), QString::fromUtf8("café"));
  EXPECT_EQ(DescompactaTexto("QUJD"), "QUJD");
  EXPECT_EQ(DescompactaTexto("H4sIAAAAAAACA0tOTHsJABuws6sEAAAA"), "H4sIAAAAAAACA0tOTHsJABuws6sEAAAA");
}

TEST(TextosDeData, IsoEVolta)
{
  // Zero is written as empty text, exact midnight as a date alone, and a time on day zero with the
  // date 1899-12-30. Fractions of a second are cut, not rounded: 14:07:09.750 gives 14:07:09.
  struct {
    double v;
    const char* texto;
  } escrita[] = {
      {0, ""},
      {DT(2024, 3, 5, 14, 7, 9), "2024-03-05 14:07:09"},
      {DT(2024, 3, 5), "2024-03-05"},
      {EncodeTime(12, 0, 0), "1899-12-30 12:00:00"},
      {DT(2024, 3, 5, 14, 7, 9, 750), "2024-03-05 14:07:09"},
      {DT(1850, 1, 2, 6, 30, 0), "1850-01-02 06:30:00"},
      {DT(2024, 3, 5, 0, 0, 0, 500), "2024-03-05 00:00:00"},
  };
  for (const auto& c : escrita)
    EXPECT_EQ(DateTimeToIsoText(c.v), c.texto) << c.texto;

  // Text that fits no form reads as 0 instead of raising. A form with a bad time falls back to its
  // date: "2024-03-05 25:00:00" gives midnight of that day. Day and month need two characters
  // each, so "5/3/2024" fails while " 5/+3/2024" passes.
  struct {
    const char* texto;
    double v;
  } leitura[] = {
      {"2024-03-05T14:07:09", DT(2024, 3, 5, 14, 7, 9)},
      {"2024-03-05", DT(2024, 3, 5)},
      {"05/03/2024 14:07:09", DT(2024, 3, 5, 14, 7, 9)},
      {"05/03/2024", DT(2024, 3, 5)},
      {"2024-02-30", 0},
      {"", 0},
      {"2024-03-05 25:00:00", DT(2024, 3, 5)},
      {"1850-01-02 06:30:00", DT(1850, 1, 2, 6, 30, 0)},
      // What follows the last field is not looked at; a form whose time does not fit gives way to the next.
      {"2024-03-05 14:07:09.750-03:00", DT(2024, 3, 5, 14, 7, 9)},
      {"05/03/2024 14:07:09 fim", DT(2024, 3, 5, 14, 7, 9)},
      {"05/03/2024 99:00:00", DT(2024, 3, 5)},
      {"2024-03-05 14:07", DT(2024, 3, 5)},
      {"05/03/2024xyz", DT(2024, 3, 5)},
      {"5/3/2024", 0},
      {"2024-3-5", 0},
      // Each field is read as an integer: a leading blank or sign is part of it.
      {"2024- 3- 5", DT(2024, 3, 5)},
      {" 5/+3/2024  9:07:09", DT(2024, 3, 5, 9, 7, 9)},
      {"2024-03--5", 0},
      {"2024-03-  ", 0},
      // Nor are the characters between the fields.
      {"2024.03.05 14h07m09", DT(2024, 3, 5, 14, 7, 9)},
      {"2024/03/05", DT(2024, 3, 5)},
      {"05-03-2024 14.07.09", DT(2024, 3, 5, 14, 7, 9)},
      {"05.03.2024", DT(2024, 3, 5)},
  };
  for (const auto& c : leitura)
    EXPECT_EQ(IsoTextToDateTime(c.texto), c.v) << c.texto;
}

// Boolean and integer members read from a text column, row by row, on both servers.
class LeituraDeCampo : public bvtest::DbTest {};

TEST_P(LeituraDeCampo, BooleanoEInteiroDeTexto)
{
  // The first column list is for PostgreSQL and the second for MySQL, the same order in the other
  // tests of this fixture.
  Recreate("campo_t", "n integer, t varchar(10)", "n int, t varchar(10)");
  // Boolean and integer read the same text by separate rules: "12a" is true but 0, and blanks make
  // the Boolean false while the integers keep 9. 4294967297 is 2^32 + 1, and the 32-bit member
  // must get 0, not the 1 that dropping the high bits would give.
  struct {
    const char* texto; // null when the column is null
    bool ativo;
    int32_t codigo; // from 9
    int64_t grande; // the 64-bit member, from 9
  } casos[] = {
      {"1", true, 1, 1},
      {"T", true, 0, 0},
      {"true", true, 0, 0},
      {"False", false, 0, 0},
      {"0", false, 0, 0},
      {"", false, 9, 9},
      {nullptr, false, 9, 9},
      {"12a", true, 0, 0},
      {" 42 ", true, 42, 42},
      {"FALSE", false, 0, 0},
      {"S", true, 0, 0},
      {"t", true, 0, 0},
      {"4294967297", true, 0, 4294967297LL}, // beyond 32 bits: no integer of the 32-bit member
  };
  int n = 0;
  // Rows are numbered from 1 in table order, so the ordered query below returns them in step with
  // the second loop over the same cases.
  for (const auto& k : casos)
    Exec("insert into campo_t values (:n, :t)",
         {{"n", ++n}, {"t", k.texto ? Value(QString::fromUtf8(k.texto)) : Value::Null()}});
  db::Query q(c.get());
  q.SetSQL(QStringLiteral("select n, t from campo_t order by n"));
  q.Open();
  const bool pg = !My();
  for (const auto& k : casos) {
    SCOPED_TRACE(k.texto ? k.texto : "null");
    ASSERT_FALSE(q.Eof());
    TTodosTipos e;
    // Starting from the opposite of the expected answer proves that the Boolean is written in
    // every case, blanks and nulls included, while 9 marks an integer left alone.
    e.Ativo = !k.ativo;
    e.Codigo = 9;
    e.Grande = 9;
    P("Ativo").SetValueFromField(pg, q.FieldByName("t"), e);
    P("Codigo").SetValueFromField(pg, q.FieldByName("t"), e);
    P("Grande").SetValueFromField(pg, q.FieldByName("t"), e);
    EXPECT_EQ(e.Ativo, k.ativo);
    EXPECT_EQ(e.Codigo, k.codigo);
    EXPECT_EQ(e.Grande, k.grande);
    // A genuine integer column is then read into the same member, replacing whatever the text cell
    // left there.
    P("Codigo").SetValueFromField(pg, q.FieldByName("n"), e);
    EXPECT_EQ(e.Codigo, q.FieldByName("n").AsInteger());
    // Into a Nullable integer the text's conversion error reaches the reader.
    if (k.texto && QByteArray(k.texto) == "12a")
      EXPECT_THROW(P("NInt").SetValueFromField(pg, q.FieldByName("t"), e), std::exception);
    q.Next();
  }
}

// Floating-point and date members: a null or blank cell keeps the member's value, a text is converted (or
// its error reaches the reader), a number or date column gives its value, bytes come only from a value.
TEST_P(LeituraDeCampo, NumeroDataEBytes)
{
  Recreate("campo_f", "n integer, t varchar(10), x double precision, d date, b bytea",
           "n int, t varchar(10), x double, d date, b blob");
  // A null texto makes the other data cells null as well, so the first row tests "keep" for each
  // member. In peso, -1 is a marker for an expected error, not a value.
  struct {
    const char* texto; // null when the row's cells are null
    double peso;       // from t, starting at 7.5; -1: the conversion fails
    double x;          // from x
    bool data;         // d holds 2024-03-05
  } casos[] = {
      {nullptr, 7.5, 7.5, false}, {"", 7.5, 2, true}, {"  ", 7.5, 2, true},
      {"2,5", 2.5, 2, true},      {" 42 ", 42, 2, true}, {"12a", -1, 2, true},
  };
  int n = 0;
  for (const auto& k : casos) {
    const bool nulo = !k.texto;
    Exec("insert into campo_f values (:n, :t, :x, :d, :b)",
         {{"n", ++n},
          {"t", nulo ? Value::Null() : Value(QString::fromUtf8(k.texto))},
          {"x", nulo ? Value::Null() : Value(2.0)},
          {"d", nulo ? Value::Null() : Value(TDateTime(DT(2024, 3, 5)))},
          {"b", nulo ? Value::Null() : Value(QByteArray("\x01\x02", 2))}});
  }
  db::Query q(c.get());
  q.SetSQL(QStringLiteral("select n, t, x, d, b from campo_f order by n"));
  q.Open();
  const bool pg = !My();
  for (const auto& k : casos) {
    SCOPED_TRACE(k.texto ? k.texto : "null");
    ASSERT_FALSE(q.Eof());
    TTodosTipos e;
    e.Peso = 7.5;
    e.Dia = DT(2000, 1, 1);
    e.Momento = DT(2000, 1, 1);
    e.Bytes = QByteArray("antes");
    if (k.peso < 0)
      EXPECT_THROW(P("Peso").SetValueFromField(pg, q.FieldByName("t"), e), std::exception);
    else
      P("Peso").SetValueFromField(pg, q.FieldByName("t"), e);
    // After a failed conversion the member still holds its starting 7.5, so an error does not
    // leave a half-written value.
    EXPECT_EQ(e.Peso, k.peso < 0 ? 7.5 : k.peso);
    P("Peso").SetValueFromField(pg, q.FieldByName("x"), e);
    // The first row expects 7.5 again: its x is null, and a null cell leaves the member as the
    // previous read left it.
    EXPECT_EQ(e.Peso, k.x);
    P("Dia").SetValueFromField(pg, q.FieldByName("d"), e);
    P("Momento").SetValueFromField(pg, q.FieldByName("d"), e);
    EXPECT_EQ(e.Dia.Val, k.data ? DT(2024, 3, 5) : DT(2000, 1, 1));
    EXPECT_EQ(e.Momento.Val, k.data ? DT(2024, 3, 5) : DT(2000, 1, 1));
    P("Bytes").SetValueFromField(pg, q.FieldByName("b"), e);
    // A null binary cell does not clear the array; the bytes assigned before the read stay.
    EXPECT_EQ(QByteArray(e.Bytes), k.data ? QByteArray("\x01\x02", 2) : QByteArray("antes"));
    q.Next();
  }
  // A date member reads any cell as a date-time, a text cell too; an 8-bit member takes a text cell's
  // characters one byte each.
  Exec("insert into campo_f (n, t) values (98, :t)", {{"t", Value(QString::fromUtf8("café"))}});
  // These rows go in after the loop and are read by a query of their own, since the first one was
  // opened before they existed. The bound n >= 98 keeps the earlier rows out.
  Exec("insert into campo_f (n, t) values (99, '05/03/2024')");
  db::Query d(c.get());
  d.SetSQL(QStringLiteral("select t from campo_f where n >= 98 order by n"));
  d.Open();
  TTodosTipos e;
  P("Oito").SetValueFromField(pg, d.FieldByName("t"), e);
  // The accented letter takes two bytes in UTF-8 but arrives as the single byte E9, so the result
  // has four bytes.
  EXPECT_EQ(e.Oito, QByteArray("caf\xE9"));
  d.Next();
  P("Dia").SetValueFromField(pg, d.FieldByName("t"), e);
  EXPECT_EQ(e.Dia.Val, DT(2024, 3, 5));
}

// Nullable members from a row: a null cell empties every instance, a text cell gives its text or its date
// by the fixed forms; a variant member takes the cell's text.
TEST_P(LeituraDeCampo, NullableEVariante)
{
  Recreate("campo_n", "n integer, t varchar(20), i integer", "n int, t varchar(20), i int");
  Exec("insert into campo_n values (1, null, null)");
  Exec("insert into campo_n values (2, '05/03/2024 14:07:09', 7)");
  Exec("insert into campo_n values (3, 'ontem', 8)");
  db::Query q(c.get());
  q.SetSQL(QStringLiteral("select n, t, i from campo_n order by n"));
  q.Open();
  const bool pg = !My();
  // Each listed member is filled first, so the null row has something to empty. This is the
  // opposite of the plain members, which keep their value on a null cell.
  const char* nullables[] = {"NTexto", "NBool", "NInt", "NInt64", "NDouble", "NCurr", "NData", "NHora", "NMomento"};
  TTodosTipos e;
  e.NTexto = QString("a");
  e.NBool = true;
  e.NInt = 1;
  e.NInt64 = int64_t(1);
  e.NDouble = 1.0;
  e.NCurr = Currency::FromRaw(1);
  e.NData = TDate(1.0);
  e.NHora = TTime(0.5);
  e.NMomento = TDateTime(1.5);
  for (const char* prop : nullables) {
    // NTexto reads the text column and the others the integer one; both are null in row 1, so the
    // column's type plays no part in the outcome.
    P(prop).SetValueFromField(pg, q.FieldByName(std::string_view(prop) == "NTexto" ? "t" : "i"), e);
    EXPECT_TRUE(P(prop).GetValueNullable(e).IsNull()) << prop;
  }
  e.Livre = Value(int32_t(1));
  P("Livre").SetValueFromField(pg, q.FieldByName("i"), e);
  // A variant member gets empty text from a null cell, not a null variant, so null and empty text
  // cannot be told apart after the read.
  EXPECT_EQ(e.Livre, Value(""));
  q.Next();
  P("NTexto").SetValueFromField(pg, q.FieldByName("t"), e);
  EXPECT_EQ(e.NTexto.Value(), "05/03/2024 14:07:09");
  P("NData").SetValueFromField(pg, q.FieldByName("t"), e);
  P("NMomento").SetValueFromField(pg, q.FieldByName("t"), e);
  // NData keeps the time of day found in the text, although its own text form would print the date
  // alone.
  EXPECT_EQ(e.NData.Value().Val, DT(2024, 3, 5, 14, 7, 9));
  EXPECT_EQ(e.NMomento.Value().Val, DT(2024, 3, 5, 14, 7, 9));
  P("NInt").SetValueFromField(pg, q.FieldByName("i"), e);
  EXPECT_EQ(e.NInt.Value(), 7);
  P("Livre").SetValueFromField(pg, q.FieldByName("i"), e);
  // The column is an integer, yet the variant holds text: "7", not the number 7.
  EXPECT_EQ(e.Livre.Type(), ValueType::String);
  EXPECT_EQ(e.Livre, Value("7"));
  // A text that is no date gives a Nullable date holding 0.
  q.Next();
  for (const char* prop : {"NData", "NMomento"}) {
    P(prop).SetValueFromField(pg, q.FieldByName("t"), e);
    // The result is a present 0, not a null, and it replaces the date read from row 2. The same
    // text through SetValueFromVariant raises instead, so the two routes are not interchangeable.
    EXPECT_EQ(P(prop).GetValueNullable(e), Value(TDateTime(0.0))) << prop;
  }
}

// A value cell into each Nullable instance: Boolean (MySQL's tinyint too), 64-bit, currency, double, date
// and time columns give their values.
TEST_P(LeituraDeCampo, NullableDeCadaTipoComValor)
{
  // One column per Nullable kind. Four decimals in the numeric column match the currency scale, so
  // no digit is lost in either direction.
  Recreate("campo_v", "n integer, b boolean, g bigint, m numeric(18,4), x double precision, d date, h time",
           "n int, b boolean, g bigint, m decimal(18,4), x double, d date, h time");
  Exec("insert into campo_v values (1, true, 9007199254740993, 12.3456, 2.5, '2024-03-05', '14:07:09')");
  // The second row sits at the edges: -0.0001 is raw -1, the smallest negative amount, and
  // 1899-12-30 is day zero, which must come out as a present 0 and not as null.
  Exec("insert into campo_v values (2, false, -5, -0.0001, -1.25, '1899-12-30', '00:00:01')");
  db::Query q(c.get());
  q.SetSQL(QStringLiteral("select n, b, g, m, x, d, h from campo_v order by n"));
  q.Open();
  const bool pg = !My();
  const struct {
    const char *prop, *coluna;
    Value linha1, linha2;
  } casos[] = {
      {"NBool", "b", Value(true), Value(false)},
      {"NInt64", "g", Value(int64_t(9007199254740993LL)), Value(int64_t(-5))},
      {"NCurr", "m", Value(Currency::FromRaw(123456)), Value(Currency::FromRaw(-1))},
      {"NDouble", "x", Value(2.5), Value(-1.25)},
      {"NData", "d", Value(TDateTime(DT(2024, 3, 5))), Value(TDateTime(0.0))},
      {"NHora", "h", Value(TDateTime(EncodeTime(14, 7, 9, 0))), Value(TDateTime(EncodeTime(0, 0, 1, 0)))},
  };
  // The cursor advances together with linha, so the row number picks the matching expected column;
  // the query's order by n is what keeps the two aligned.
  for (int linha = 1; linha <= 2; ++linha, q.Next()) {
    ASSERT_FALSE(q.Eof());
    for (const auto& k : casos) {
      SCOPED_TRACE(std::string(k.prop) + " row " + std::to_string(linha));
      TTodosTipos e;
      P(k.prop).SetValueFromField(pg, q.FieldByName(k.coluna), e);
      const Value v = P(k.prop).GetValueNullable(e);
      // Checking the kind as well makes sure that a Boolean column gives a Boolean variant on both
      // servers, not the number 1 or 0.
      EXPECT_EQ(v.Type(), (linha == 1 ? k.linha1 : k.linha2).Type());
      EXPECT_EQ(v, linha == 1 ? k.linha1 : k.linha2);
    }
  }
}

// The Boolean parameter chooses the server, so each TEST_P above runs twice, with ServerName
// labelling the two runs.
INSTANTIATE_TEST_SUITE_P(Servidores, LeituraDeCampo, testing::Bool(), bvtest::ServerName);

} // namespace test_values
