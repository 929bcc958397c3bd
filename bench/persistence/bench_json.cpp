// Benchmark: JSON and gzip text of an entity of 150 properties against QJsonDocument on the same data.
#include "persistence/bvEntidade.h"
#include "persistence/bvFuncoesSQL.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>

namespace {

// Gives the benchmarks one wide entity, 25 repeats of six field types, which makes 150 properties.
// Meta ties each field to its names, Cheia walks that metadata to fill an instance with repeatable
// values, and ComoQJson walks it again to copy the same values into a QJsonObject. Each benchmark
// prepares its input from Cheia before its loop, so the loop times only writing or reading. Since
// Cheia calls Meta, the metadata is also built before timing starts. The entity and QJsonDocument
// benchmarks are meant to be read in pairs, write against write and read against read.
class TLarga final : public bv::TbvEntidade {
  // The class body declares no Meta of its own, yet Meta is defined below as a member, so its
  // declaration has to come from this macro. Removing it breaks that definition.
  BV_ENTIDADE
public:
  // The suffix is the group number, 0 to 24, and the six letters repeat in the same order in every
  // group. The {} initialisers matter: a field that nothing assigns still has a defined value when
  // it is written out.
  int32_t I0{};
  QString S0{};
  double D0{};
  Currency C0{};
  // The only field type in the group that can be without a value. It has its own property kind,
  // NullableInteger, so it is filled by a separate case from the plain int32_t above.
  bv::Nullable<int32_t> N0{};
  TDateTime T0{};
  int32_t I1{};
  QString S1{};
  double D1{};
  Currency C1{};
  bv::Nullable<int32_t> N1{};
  TDateTime T1{};
  int32_t I2{};
  QString S2{};
  double D2{};
  Currency C2{};
  bv::Nullable<int32_t> N2{};
  TDateTime T2{};
  int32_t I3{};
  QString S3{};
  double D3{};
  Currency C3{};
  bv::Nullable<int32_t> N3{};
  TDateTime T3{};
  int32_t I4{};
  QString S4{};
  double D4{};
  Currency C4{};
  bv::Nullable<int32_t> N4{};
  TDateTime T4{};
  int32_t I5{};
  QString S5{};
  double D5{};
  Currency C5{};
  bv::Nullable<int32_t> N5{};
  TDateTime T5{};
  int32_t I6{};
  QString S6{};
  double D6{};
  Currency C6{};
  bv::Nullable<int32_t> N6{};
  TDateTime T6{};
  int32_t I7{};
  QString S7{};
  double D7{};
  Currency C7{};
  bv::Nullable<int32_t> N7{};
  TDateTime T7{};
  int32_t I8{};
  QString S8{};
  double D8{};
  Currency C8{};
  bv::Nullable<int32_t> N8{};
  TDateTime T8{};
  int32_t I9{};
  QString S9{};
  double D9{};
  Currency C9{};
  bv::Nullable<int32_t> N9{};
  TDateTime T9{};
  int32_t I10{};
  QString S10{};
  double D10{};
  Currency C10{};
  bv::Nullable<int32_t> N10{};
  TDateTime T10{};
  int32_t I11{};
  QString S11{};
  double D11{};
  Currency C11{};
  bv::Nullable<int32_t> N11{};
  TDateTime T11{};
  int32_t I12{};
  QString S12{};
  double D12{};
  Currency C12{};
  bv::Nullable<int32_t> N12{};
  TDateTime T12{};
  int32_t I13{};
  QString S13{};
  double D13{};
  Currency C13{};
  bv::Nullable<int32_t> N13{};
  TDateTime T13{};
  int32_t I14{};
  QString S14{};
  double D14{};
  Currency C14{};
  bv::Nullable<int32_t> N14{};
  TDateTime T14{};
  int32_t I15{};
  QString S15{};
  double D15{};
  Currency C15{};
  bv::Nullable<int32_t> N15{};
  TDateTime T15{};
  int32_t I16{};
  QString S16{};
  double D16{};
  Currency C16{};
  bv::Nullable<int32_t> N16{};
  TDateTime T16{};
  int32_t I17{};
  QString S17{};
  double D17{};
  Currency C17{};
  bv::Nullable<int32_t> N17{};
  TDateTime T17{};
  int32_t I18{};
  QString S18{};
  double D18{};
  Currency C18{};
  bv::Nullable<int32_t> N18{};
  TDateTime T18{};
  int32_t I19{};
  QString S19{};
  double D19{};
  Currency C19{};
  bv::Nullable<int32_t> N19{};
  TDateTime T19{};
  int32_t I20{};
  QString S20{};
  double D20{};
  Currency C20{};
  bv::Nullable<int32_t> N20{};
  TDateTime T20{};
  int32_t I21{};
  QString S21{};
  double D21{};
  Currency C21{};
  bv::Nullable<int32_t> N21{};
  TDateTime T21{};
  int32_t I22{};
  QString S22{};
  double D22{};
  Currency C22{};
  bv::Nullable<int32_t> N22{};
  TDateTime T22{};
  int32_t I23{};
  QString S23{};
  double D23{};
  Currency C23{};
  bv::Nullable<int32_t> N23{};
  TDateTime T23{};
  int32_t I24{};
  QString S24{};
  double D24{};
  Currency C24{};
  bv::Nullable<int32_t> N24{};
  TDateTime T24{};
};

} // namespace

// Defined at global scope although the class sits in the unnamed namespace. This is legal because
// the global namespace encloses it and its names are visible here. Cheia and ComoQJson both depend
// on this list, so a field added to the class but not registered here gets no value and no JSON
// key in the baseline object.
const bv::EntityMeta& TLarga::Meta()
{
  using namespace bv;
  // A function-local static, so the chain of 150 registrations runs on the first call and later
  // calls return the same object; C++ also makes that first initialisation thread-safe. On each
  // line the member pointer, the property name and the two campo names must change together: a
  // copied line with a stale member pointer still compiles when the field exists, but binds the
  // name to the wrong field.
  static const EntityMeta& m = entity<TLarga>("Bench.TLarga")
                                   .prop<&TLarga::I0>("I0", campo("i0", "i0"))
                                   .prop<&TLarga::S0>("S0", campo("s0", "s0"))
                                   .prop<&TLarga::D0>("D0", campo("d0", "d0"))
                                   .prop<&TLarga::C0>("C0", campo("c0", "c0"))
                                   .prop<&TLarga::N0>("N0", campo("n0", "n0"))
                                   .prop<&TLarga::T0>("T0", campo("t0", "t0"))
                                   .prop<&TLarga::I1>("I1", campo("i1", "i1"))
                                   .prop<&TLarga::S1>("S1", campo("s1", "s1"))
                                   .prop<&TLarga::D1>("D1", campo("d1", "d1"))
                                   .prop<&TLarga::C1>("C1", campo("c1", "c1"))
                                   .prop<&TLarga::N1>("N1", campo("n1", "n1"))
                                   .prop<&TLarga::T1>("T1", campo("t1", "t1"))
                                   .prop<&TLarga::I2>("I2", campo("i2", "i2"))
                                   .prop<&TLarga::S2>("S2", campo("s2", "s2"))
                                   .prop<&TLarga::D2>("D2", campo("d2", "d2"))
                                   .prop<&TLarga::C2>("C2", campo("c2", "c2"))
                                   .prop<&TLarga::N2>("N2", campo("n2", "n2"))
                                   .prop<&TLarga::T2>("T2", campo("t2", "t2"))
                                   .prop<&TLarga::I3>("I3", campo("i3", "i3"))
                                   .prop<&TLarga::S3>("S3", campo("s3", "s3"))
                                   .prop<&TLarga::D3>("D3", campo("d3", "d3"))
                                   .prop<&TLarga::C3>("C3", campo("c3", "c3"))
                                   .prop<&TLarga::N3>("N3", campo("n3", "n3"))
                                   .prop<&TLarga::T3>("T3", campo("t3", "t3"))
                                   .prop<&TLarga::I4>("I4", campo("i4", "i4"))
                                   .prop<&TLarga::S4>("S4", campo("s4", "s4"))
                                   .prop<&TLarga::D4>("D4", campo("d4", "d4"))
                                   .prop<&TLarga::C4>("C4", campo("c4", "c4"))
                                   .prop<&TLarga::N4>("N4", campo("n4", "n4"))
                                   .prop<&TLarga::T4>("T4", campo("t4", "t4"))
                                   .prop<&TLarga::I5>("I5", campo("i5", "i5"))
                                   .prop<&TLarga::S5>("S5", campo("s5", "s5"))
                                   .prop<&TLarga::D5>("D5", campo("d5", "d5"))
                                   .prop<&TLarga::C5>("C5", campo("c5", "c5"))
                                   .prop<&TLarga::N5>("N5", campo("n5", "n5"))
                                   .prop<&TLarga::T5>("T5", campo("t5", "t5"))
                                   .prop<&TLarga::I6>("I6", campo("i6", "i6"))
                                   .prop<&TLarga::S6>("S6", campo("s6", "s6"))
                                   .prop<&TLarga::D6>("D6", campo("d6", "d6"))
                                   .prop<&TLarga::C6>("C6", campo("c6", "c6"))
                                   .prop<&TLarga::N6>("N6", campo("n6", "n6"))
                                   .prop<&TLarga::T6>("T6", campo("t6", "t6"))
                                   .prop<&TLarga::I7>("I7", campo("i7", "i7"))
                                   .prop<&TLarga::S7>("S7", campo("s7", "s7"))
                                   .prop<&TLarga::D7>("D7", campo("d7", "d7"))
                                   .prop<&TLarga::C7>("C7", campo("c7", "c7"))
                                   .prop<&TLarga::N7>("N7", campo("n7", "n7"))
                                   .prop<&TLarga::T7>("T7", campo("t7", "t7"))
                                   .prop<&TLarga::I8>("I8", campo("i8", "i8"))
                                   .prop<&TLarga::S8>("S8", campo("s8", "s8"))
                                   .prop<&TLarga::D8>("D8", campo("d8", "d8"))
                                   .prop<&TLarga::C8>("C8", campo("c8", "c8"))
                                   .prop<&TLarga::N8>("N8", campo("n8", "n8"))
                                   .prop<&TLarga::T8>("T8", campo("t8", "t8"))
                                   .prop<&TLarga::I9>("I9", campo("i9", "i9"))
                                   .prop<&TLarga::S9>("S9", campo("s9", "s9"))
                                   .prop<&TLarga::D9>("D9", campo("d9", "d9"))
                                   .prop<&TLarga::C9>("C9", campo("c9", "c9"))
                                   .prop<&TLarga::N9>("N9", campo("n9", "n9"))
                                   .prop<&TLarga::T9>("T9", campo("t9", "t9"))
                                   .prop<&TLarga::I10>("I10", campo("i10", "i10"))
                                   .prop<&TLarga::S10>("S10", campo("s10", "s10"))
                                   .prop<&TLarga::D10>("D10", campo("d10", "d10"))
                                   .prop<&TLarga::C10>("C10", campo("c10", "c10"))
                                   .prop<&TLarga::N10>("N10", campo("n10", "n10"))
                                   .prop<&TLarga::T10>("T10", campo("t10", "t10"))
                                   .prop<&TLarga::I11>("I11", campo("i11", "i11"))
                                   .prop<&TLarga::S11>("S11", campo("s11", "s11"))
                                   .prop<&TLarga::D11>("D11", campo("d11", "d11"))
                                   .prop<&TLarga::C11>("C11", campo("c11", "c11"))
                                   .prop<&TLarga::N11>("N11", campo("n11", "n11"))
                                   .prop<&TLarga::T11>("T11", campo("t11", "t11"))
                                   .prop<&TLarga::I12>("I12", campo("i12", "i12"))
                                   .prop<&TLarga::S12>("S12", campo("s12", "s12"))
                                   .prop<&TLarga::D12>("D12", campo("d12", "d12"))
                                   .prop<&TLarga::C12>("C12", campo("c12", "c12"))
                                   .prop<&TLarga::N12>("N12", campo("n12", "n12"))
                                   .prop<&TLarga::T12>("T12", campo("t12", "t12"))
                                   .prop<&TLarga::I13>("I13", campo("i13", "i13"))
                                   .prop<&TLarga::S13>("S13", campo("s13", "s13"))
                                   .prop<&TLarga::D13>("D13", campo("d13", "d13"))
                                   .prop<&TLarga::C13>("C13", campo("c13", "c13"))
                                   .prop<&TLarga::N13>("N13", campo("n13", "n13"))
                                   .prop<&TLarga::T13>("T13", campo("t13", "t13"))
                                   .prop<&TLarga::I14>("I14", campo("i14", "i14"))
                                   .prop<&TLarga::S14>("S14", campo("s14", "s14"))
                                   .prop<&TLarga::D14>("D14", campo("d14", "d14"))
                                   .prop<&TLarga::C14>("C14", campo("c14", "c14"))
                                   .prop<&TLarga::N14>("N14", campo("n14", "n14"))
                                   .prop<&TLarga::T14>("T14", campo("t14", "t14"))
                                   .prop<&TLarga::I15>("I15", campo("i15", "i15"))
                                   .prop<&TLarga::S15>("S15", campo("s15", "s15"))
                                   .prop<&TLarga::D15>("D15", campo("d15", "d15"))
                                   .prop<&TLarga::C15>("C15", campo("c15", "c15"))
                                   .prop<&TLarga::N15>("N15", campo("n15", "n15"))
                                   .prop<&TLarga::T15>("T15", campo("t15", "t15"))
                                   .prop<&TLarga::I16>("I16", campo("i16", "i16"))
                                   .prop<&TLarga::S16>("S16", campo("s16", "s16"))
                                   .prop<&TLarga::D16>("D16", campo("d16", "d16"))
                                   .prop<&TLarga::C16>("C16", campo("c16", "c16"))
                                   .prop<&TLarga::N16>("N16", campo("n16", "n16"))
                                   .prop<&TLarga::T16>("T16", campo("t16", "t16"))
                                   .prop<&TLarga::I17>("I17", campo("i17", "i17"))
                                   .prop<&TLarga::S17>("S17", campo("s17", "s17"))
                                   .prop<&TLarga::D17>("D17", campo("d17", "d17"))
                                   .prop<&TLarga::C17>("C17", campo("c17", "c17"))
                                   .prop<&TLarga::N17>("N17", campo("n17", "n17"))
                                   .prop<&TLarga::T17>("T17", campo("t17", "t17"))
                                   .prop<&TLarga::I18>("I18", campo("i18", "i18"))
                                   .prop<&TLarga::S18>("S18", campo("s18", "s18"))
                                   .prop<&TLarga::D18>("D18", campo("d18", "d18"))
                                   .prop<&TLarga::C18>("C18", campo("c18", "c18"))
                                   .prop<&TLarga::N18>("N18", campo("n18", "n18"))
                                   .prop<&TLarga::T18>("T18", campo("t18", "t18"))
                                   .prop<&TLarga::I19>("I19", campo("i19", "i19"))
                                   .prop<&TLarga::S19>("S19", campo("s19", "s19"))
                                   .prop<&TLarga::D19>("D19", campo("d19", "d19"))
                                   .prop<&TLarga::C19>("C19", campo("c19", "c19"))
                                   .prop<&TLarga::N19>("N19", campo("n19", "n19"))
                                   .prop<&TLarga::T19>("T19", campo("t19", "t19"))
                                   .prop<&TLarga::I20>("I20", campo("i20", "i20"))
                                   .prop<&TLarga::S20>("S20", campo("s20", "s20"))
                                   .prop<&TLarga::D20>("D20", campo("d20", "d20"))
                                   .prop<&TLarga::C20>("C20", campo("c20", "c20"))
                                   .prop<&TLarga::N20>("N20", campo("n20", "n20"))
                                   .prop<&TLarga::T20>("T20", campo("t20", "t20"))
                                   .prop<&TLarga::I21>("I21", campo("i21", "i21"))
                                   .prop<&TLarga::S21>("S21", campo("s21", "s21"))
                                   .prop<&TLarga::D21>("D21", campo("d21", "d21"))
                                   .prop<&TLarga::C21>("C21", campo("c21", "c21"))
                                   .prop<&TLarga::N21>("N21", campo("n21", "n21"))
                                   .prop<&TLarga::T21>("T21", campo("t21", "t21"))
                                   .prop<&TLarga::I22>("I22", campo("i22", "i22"))
                                   .prop<&TLarga::S22>("S22", campo("s22", "s22"))
                                   .prop<&TLarga::D22>("D22", campo("d22", "d22"))
                                   .prop<&TLarga::C22>("C22", campo("c22", "c22"))
                                   .prop<&TLarga::N22>("N22", campo("n22", "n22"))
                                   .prop<&TLarga::T22>("T22", campo("t22", "t22"))
                                   .prop<&TLarga::I23>("I23", campo("i23", "i23"))
                                   .prop<&TLarga::S23>("S23", campo("s23", "s23"))
                                   .prop<&TLarga::D23>("D23", campo("d23", "d23"))
                                   .prop<&TLarga::C23>("C23", campo("c23", "c23"))
                                   .prop<&TLarga::N23>("N23", campo("n23", "n23"))
                                   .prop<&TLarga::T23>("T23", campo("t23", "t23"))
                                   .prop<&TLarga::I24>("I24", campo("i24", "i24"))
                                   .prop<&TLarga::S24>("S24", campo("s24", "s24"))
                                   .prop<&TLarga::D24>("D24", campo("d24", "d24"))
                                   .prop<&TLarga::C24>("C24", campo("c24", "c24"))
                                   .prop<&TLarga::N24>("N24", campo("n24", "n24"))
                                   .prop<&TLarga::T24>("T24", campo("t24", "t24"))
                                   .build();
  return m;
}

namespace {

// Builds the filled entity by looping over the metadata instead of assigning 150 fields by hand.
// Values depend only on a property's position in Props, with no clock or random source, so each
// call gives equal data and runs can be compared.
TLarga Cheia()
{
  TLarga e;
  // Held by reference to the static metadata. This call is also what triggers the one-time
  // registration, ahead of any timed loop.
  const auto& meta = TLarga::Meta();
  // Position of the property, counted from 1 because it is incremented before use. It runs to 150
  // and keeps values distinct within each type.
  int k = 0;
  for (const auto& p : meta.Props) {
    ++k;
    // The kind decides which type is given to Ref, and the two must agree, since Ref is told the
    // C++ type rather than finding it out. A new field type in TLarga needs a case here and a look
    // at the switch in ComoQJson.
    switch (p.Kind) {
    // Position 1 gives 1007 and position 150 would give 150007, well inside int32_t.
    case bv::PropKind::Integer: p.Ref<int32_t>(e) = k * 1000 + 7; break;
    case bv::PropKind::String:
      // The text is chosen to exercise the writer: the quotation marks around the last word must
      // be escaped in JSON, and the accented letters and the dash take more than one byte each in
      // UTF-8. fromUtf8 decodes the literal, and arg puts the position in place of %1.
      p.Ref<QString>(e) = QString::fromUtf8("Produto número %1 — açúcar \"cristal\"").arg(k);
      break;
    // Adding 0.1 makes values that binary floating point cannot hold exactly, such as 3.85 at
    // position 3, so the number formatter has real digits to produce rather than whole numbers.
    case bv::PropKind::Double: p.Ref<double>(e) = k * 1.25 + 0.1; break;
    // FromRaw takes the stored integer directly, with no conversion from double. The product is
    // computed in int and stays in range: position 150 would give 18518550.
    case bv::PropKind::Currency: p.Ref<Currency>(e) = Currency::FromRaw(k * 123457); break;
    case bv::PropKind::NullableInteger:
      if (k % 2) p.Ref<bv::Nullable<int32_t>>(e) = k;
      break;
    // The whole part counts days and the fraction is the time of day, so .5 puts every value at
    // noon. Position 6 gives 46006.5. Each value therefore has both a date and a time to format.
    case bv::PropKind::DateTime: p.Ref<TDateTime>(e) = 46000.5 + k; break;
    // A kind not listed keeps the value from its field initialiser, with no error to point it out.
    default: break;
    }
  }
  return e;
}

// The same values as a QJsonObject, built the way a hand-written serialiser would.
QJsonObject ComoQJson(const TLarga& e)
{
  // QJsonObject keeps its keys sorted, so its text lists them as i0, i1, i10 and so on, whatever
  // the order of Props. The values match the entity's, but the two JSON texts need not be equal
  // byte for byte.
  QJsonObject o;
  // Uses the same metadata as Cheia, so both sides of the comparison cover the same properties.
  // Insert replaces an existing key, so two properties sharing a JSON name would leave the object
  // one key short.
  for (const auto& p : TLarga::Meta().Props) {
    const bv::Value v = p.GetValue(e);
    // Chosen by the type of the value just read, not by the property's Kind as in Cheia. A
    // nullable integer therefore has no case of its own and goes wherever the type of its value
    // leads.
    switch (v.Type()) {
    case bv::ValueType::Int32: o.insert(p.GetNomeJson(), v.ToInt32()); break;
    case bv::ValueType::Double: o.insert(p.GetNomeJson(), v.ToDouble()); break;
    // QJsonValue has no decimal type, so a currency value goes in as a double and comes out as a
    // JSON number.
    case bv::ValueType::Currency: o.insert(p.GetNomeJson(), v.ToDouble()); break;
    case bv::ValueType::String: o.insert(p.GetNomeJson(), v.ToString()); break;
    // JSON has no date type, so the date goes in as text. The formatting happens here, outside the
    // timed loops.
    case bv::ValueType::DateTime: o.insert(p.GetNomeJson(), v.ToString()); break;
    // A default QJsonValue is JSON null. The key stays in the object with a null value instead of
    // being left out.
    default: o.insert(p.GetNomeJson(), QJsonValue()); break;
    }
  }
  return o;
}

// Times the entity's own writer, starting from the typed fields. The counterpart is
// BM_QJsonDocumentWrite, which starts from a finished QJsonObject.
void BM_EntidadeToJSON(benchmark::State& s)
{
  // Built once outside the loop and const, so filling it costs nothing in the result and every
  // iteration writes the same data. DoNotOptimize keeps the compiler from dropping the unused
  // text.
  const TLarga e = Cheia();
  for (auto _ : s)
    benchmark::DoNotOptimize(e.ToJSON());
}
// Registers the function during static initialisation, and BENCHMARK_MAIN runs it later. No Arg is
// given, so it runs at a single size, and the library picks the number of iterations.
BENCHMARK(BM_EntidadeToJSON);

// Times wrapping the object in a document and writing it as compact UTF-8, without indentation or
// line breaks.
void BM_QJsonDocumentWrite(benchmark::State& s)
{
  // Converting the entity to a QJsonObject happens here, before the loop, so its cost is not part
  // of the figure. Keep that in mind when comparing with BM_EntidadeToJSON.
  const QJsonObject o = ComoQJson(Cheia());
  for (auto _ : s)
    benchmark::DoNotOptimize(QJsonDocument(o).toJson(QJsonDocument::Compact));
}
BENCHMARK(BM_QJsonDocumentWrite);

void BM_EntidadeParse(benchmark::State& s)
{
  // The input is the entity's own output, so the parser is timed on text in the form its writer
  // produces.
  const QString json = Cheia().ToJSON();
  for (auto _ : s) {
    // A new entity in each iteration means Parse never starts from the values of the previous
    // round. The time therefore includes constructing and destroying the 150 fields.
    TLarga e;
    e.Parse(json);
    // Reading one parsed field is enough to keep the result in use. It does not check that the
    // value is right.
    benchmark::DoNotOptimize(e.I0);
  }
}
BENCHMARK(BM_EntidadeParse);

void BM_QJsonDocumentRead(benchmark::State& s)
{
  // Made from the QJsonObject rather than from ToJSON, and kept as UTF-8 bytes because that is
  // what fromJson reads.
  const QByteArray json = QJsonDocument(ComoQJson(Cheia())).toJson(QJsonDocument::Compact);
  for (auto _ : s) {
    // The values stay inside the QJsonObject; they are not copied into a TLarga as they are in
    // BM_EntidadeParse.
    QJsonObject o = QJsonDocument::fromJson(json).object();
    // The key is the lower-case JSON name, and the lookup is case-sensitive. A missing key or a
    // failed parse would give 0 here without an error, so a wrong name would not stop the
    // benchmark.
    benchmark::DoNotOptimize(o.value("i0").toInt());
  }
}
BENCHMARK(BM_QJsonDocumentRead);

// Uses the same entity as BM_EntidadeToJSON, so the gap between the two figures shows what the
// gzip form adds. There is no QJsonDocument counterpart for either gzip benchmark.
void BM_EntidadeToGzip(benchmark::State& s)
{
  const TLarga e = Cheia();
  for (auto _ : s)
    benchmark::DoNotOptimize(e.ToGzip());
}
BENCHMARK(BM_EntidadeToGzip);

void BM_EntidadeParseGzip(benchmark::State& s)
{
  // Compressed once before the loop, so only the way back is timed. The result is held as a
  // QString, the form ParseGzip is given below.
  const QString g = Cheia().ToGzip();
  for (auto _ : s) {
    // New in each iteration for the same reason as in BM_EntidadeParse, which keeps the two read
    // timings comparable.
    TLarga e;
    e.ParseGzip(g);
    benchmark::DoNotOptimize(e.I0);
  }
}
BENCHMARK(BM_EntidadeParseGzip);

} // namespace

// Expands to main, so it must stay outside the unnamed namespace; inside it the program would have
// no entry point. The generated main reads the library's own options, such as --benchmark_filter
// to run only some of the benchmarks.
BENCHMARK_MAIN();
