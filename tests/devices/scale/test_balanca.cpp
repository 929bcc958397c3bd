// The scale component and its model drivers against a scale on a pseudo-terminal that answers the
// request with canned reply frames.
#include "devices/scale/KitBAL.h"
#include "devices/scale/KitBALModelos.h"
#include "support/fakes/bvFakeSerial.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

namespace test_balanca {

namespace {

using namespace kit;
using bvtest::fakes::FakeSerial;

// ENQ is both the trigger the fake scale waits for and the byte the tests expect to find in what
// it received, so one constant ties the canned reply to the request.
const QByteArray ENQ("\x05");
const char STX = 0x02, ETX = 0x03, CR = 0x0D;

// Joining pieces keeps control bytes apart from the text after them. Inside one literal,
// "\x0201.250" would be read as a single long hex escape, because the digits that follow belong to
// it.
QByteArray Q(std::initializer_list<QByteArray> partes)
{
  QByteArray r;
  for (const auto& p : partes)
    r += p;
  return r;
}
// The count comes second here, while the QByteArray constructor takes it first. Passing a char
// where QByteArray expects a size would compile and build something else, so frames go through
// this helper.
QByteArray C(char c, int n = 1)
{
  return QByteArray(n, c);
}

// Toledo protocol A: STX at 1, the weight at 3-8, CR at 22; `nono` is the 9th character.
QByteArray ToledoA(const QByteArray& peso6, char nono = '0')
{
  // STX, "X", six weight characters and `nono` make 9 bytes, so with a six-character weight 12
  // zeros pad the frame to 21 and CR lands as the 22nd. The default '0' is 0x30 with bit 3 clear.
  // Passing '0' | 8 gives 0x38, which sets that bit and selects two decimals.
  QByteArray r = Q({C(STX), "X", peso6, C(nono)});
  r += QByteArray(21 - r.size(), '0');
  return r + C(CR);
}
// Toledo protocol Eth: "02" after the last STX, the weight at A+6, ETX at A+60.
QByteArray ToledoEth(const QByteArray& peso6)
{
  // Counting from the STX as 0, "02XXX" takes places 1 to 5 and the weight places 6 to 11. The
  // padding then fills up to 59, so ETX falls exactly at 60.
  QByteArray r = Q({C(STX), "02XXX", peso6});
  r += QByteArray(60 - r.size(), 'Z');
  return r + C(ETX);
}
// Toledo protocol P03: STX, 15 characters with the weight at 5-10, CR as the 17th character.
QByteArray ToledoP03(const QByteArray& peso6, char segundo = '0')
{
  // The pieces between STX and CR add up to 1 + 2 + 6 + 6 = 15 characters. A weight of any other
  // length would move the CR away from the 17th place.
  return Q({C(STX), C(segundo), "XX", peso6, "ZZZZZZ", C(CR)});
}
// Toledo 2090: a header line, then the weight line (STX first, the state third, the weight at 5-11).
QByteArray Toledo2090(char estado, const QByteArray& peso7, int tamanho)
{
  // The fixed part is 11 characters, so `tamanho` must be at least 11 for the line to get the
  // length asked. The length matters to the result: 0001234 reads as 12.34 in a line of 17
  // characters, as 1.234 in one of 16, and as no reading in one of 15.
  QByteArray l = Q({C(STX), "0", C(estado), "0", peso7});
  l += QByteArray(tamanho - l.size(), '0');
  return Q({"HEADER\r\n", l, "\r\n"});
}
// The blank between the last "B" and the CR is part of the frame: the table below has a row
// without it, and there the gross weight is not found. Tests that compare against a logged or
// stored frame drop the CR with chopped(1).
QByteArray Lucas(const QByteArray& liquido, const QByteArray& tara, const QByteArray& bruto)
{
  return Q({C(STX), "LIQ ", liquido, " kg L TAR ", tara, " kg T BRU ", bruto, " kg B ", C(CR)});
}

// Awaits n bytes the fake sent unasked waiting at the open port.
bool Chegaram(TKitDevice& porta, int n)
{
  // The deadline turns bytes that never arrive into a false result, so the calling test fails
  // instead of hanging.
  const QDeadlineTimer limite(10000);
  while (porta.BytesParaLer() < n && !limite.hasExpired())
    QThread::yieldCurrentThread();
  // The count is taken again after the loop, so bytes that arrive just as the deadline passes
  // still count.
  return porta.BytesParaLer() >= n;
}

// A log line of a request: " - ", the time as hh:nn:ss:zzz, then the rest.
bool LinhaComHora(const QString& linha, const QString& resto)
{
  // Being static, the pattern is compiled once and shared by the calls. It is anchored at the
  // start only, and the rest of the line is checked by the caller's text.
  static const QRegularExpression hora(QStringLiteral("^ - \\d\\d:\\d\\d:\\d\\d:\\d\\d\\d"));
  const auto m = hora.match(linha);
  // The remainder must be equal, not merely present. For " - 10:20:30:123 TX -> \x05" the match
  // covers 15 characters, and " TX -> \x05" has to be the whole rest.
  return m.hasMatch() && linha.mid(m.capturedLength()) == resto;
}

// The rows fill this by position, so a new field has to go at the end or every row shifts.
struct Caso {
  const char* nome;
  int modelo;
  QByteArray resposta; // empty: the scale stays silent
  // Besides weights, this holds the result codes: -1 unstable, -2 negative, -9 no reading, -10
  // overload, and -11 and -12 for the two Toledo status replies "C" and "E".
  double esperado;
  // `posIni` counts from 1, and `posFim` acts as a length, not as an end position. In "AB001234XY"
  // the pair 3 and 6 takes the six characters "001234", giving 1.234; an end at character 6 would
  // have given "0012". The rows of the other models leave both at 0.
  int posIni = 0, posFim = 0;
};

// Each test gets a fresh pseudo-terminal and component. Members are destroyed in reverse order, so
// `bal` goes before `fake` and the device path it was given outlives it.
class Balanca : public ::testing::Test {
protected:
  FakeSerial fake;
  TKitBAL bal;
  int eventos = 0;
  double pesoEvento = 0;
  void SetUp() override
  {
    // The handler writes into the fixture through `this`, which is sound because `bal`, the holder
    // of the handler, is a member of the same object.
    bal.SetOnLePeso([this](double p, const QByteArray&) {
      ++eventos;
      pesoEvento = p;
    });
  }
  // Sets up and runs a whole reading on the fixture's own scale. An empty `resposta` registers no
  // answer, so the request stays unanswered and the read runs into its time-out.
  double Le(int modelo, const QByteArray& resposta, int ini = 0, int fim = 0, int timeout = 600)
  {
    bal.SetModelo(modelo);
    bal.SetPosIni(ini);
    bal.SetPosFim(fim);
    bal.SetPorta(fake.Dispositivo());
    // The answer has to be registered before LePeso, which sends the request and blocks until it
    // has a result.
    if (!resposta.isEmpty()) fake.Responde(ENQ, resposta);
    return bal.LePeso(timeout);
  }
};

// Each row is run on its own scale and component instead of the fixture's pair. Sharing them would
// let state leak between rows: a Toledo driver that once saw a two-decimal divisor keeps it, and
// later rows would read ten times too high.
TEST_F(Balanca, EachModelReadsItsReplyFrames)
{
  // A number without a decimal mark is in thousandths for most drivers: 001250 gives 1.25, while
  // 01.250 is taken as it stands. Filizola fields longer than 10 characters use their first six
  // and are divided even with a mark, so "01,250XXXXXX" gives 1.25 / 1000 = 0.00125. The 2180 does
  // not divide at all: 000002 gives 2. Exponent forms such as 1.5e3 give 0, not a number.
  const Caso casos[] = {
      // generic driver: a configured field of the reply
      {"generica sem campo", balNenhum, "AB001234XY", 0},
      {"generica gramas", balNenhum, "AB001234XY", 1.234, 3, 6},
      {"generica virgula", balNenhum, "AB1,234 XY", 1.234, 3, 6},
      {"generica negativo", balNenhum, "ABN     XY", -2, 3, 6},
      {"generica sobrecarga", balNenhum, "ABS     XY", -10, 3, 6},
      {"generica letra qualquer", balNenhum, "ABQ     XY", 0, 3, 6},
      {"generica campo vazio", balNenhum, "AB      XY", 0, 3, 6},
      {"generica inicio 0 conta como 1", balNenhum, "001234XY", 1.234, 0, 6},
      {"generica campo alem do fim", balNenhum, "AB1234", 1.234, 3, 6},
      {"generica comprimento negativo", balNenhum, "AB001234", 0, 3, -1},
      {"generica instavel", balNenhum, "ABI     XY", -1, 3, 6},
      {"generica letra apos brancos", balNenhum, "AB  N   XY", -2, 3, 6},
      {"generica peso negativo", balNenhum, "AB-1,25 XY", -2, 3, 6},
      {"generica sinal de mais", balNenhum, "AB+1,25 XY", 1.25, 3, 6},
      {"generica gramas com sinal de mais", balNenhum, "AB+01250XY", 1.25, 3, 6},
      {"generica expoente", balNenhum, "AB1.5e3 XY", 0, 3, 6},
      {"generica campo de 8 digitos", balNenhum, "AB00001234XY", 1.234, 3, 8},
      {"generica alem de 32 bits", balNenhum, "AB99999999999XY", 0, 3, 11},
      {"generica muda", balNenhum, {}, -9, 3, 6},
      // Filizola
      {"filizola decimal", balFilizola, Q({C(STX), "01.250", C(ETX)}), 1.25},
      {"filizola gramas", balFilizola, Q({C(STX), "001250", C(ETX)}), 1.25},
      {"filizola ate cr", balFilizola, Q({C(STX), " 2,5 ", C(CR)}), 2.5},
      {"filizola sem STX", balFilizola, Q({"01.250", C(ETX)}), 1.25},
      {"filizola do primeiro STX", balFilizola, Q({C(STX), "01.250", C(ETX), C(STX), "01.300", C(ETX)}), 1.25},
      {"filizola ETX de antes do STX", balFilizola, Q({C(ETX), C(STX), "01.250", C(ETX)}), 1.25},
      {"filizola ate o fim", balFilizola, Q({C(STX), "01.250"}), 1.25},
      {"filizola campo longo", balFilizola, Q({C(STX), "001250XXXXXX", C(ETX)}), 1.25},
      {"filizola campo longo decimal dividido", balFilizola, Q({C(STX), "01,250XXXXXX", C(ETX)}), 0.00125},
      {"filizola instavel", balFilizola, Q({C(STX), "IIIII", C(ETX)}), -1},
      {"filizola negativo", balFilizola, Q({C(STX), "NNNNN", C(ETX)}), -2},
      {"filizola sobrecarga", balFilizola, Q({C(STX), "SSSSS", C(ETX)}), -10},
      {"filizola peso negativo", balFilizola, Q({C(STX), "-1,250", C(ETX)}), -2},
      {"filizola expoente", balFilizola, Q({C(STX), "1.0e6", C(ETX)}), 0},
      {"filizola expoente em campo longo", balFilizola, Q({C(STX), "1.5e10XXXXXX", C(ETX)}), 0},
      {"filizola acima da capacidade", balFilizola, Q({C(STX), "1250000", C(ETX)}), -10},
      {"filizola muda", balFilizola, {}, -9},
      {"filizola campo de 10 pela regra comum", balFilizola, Q({C(STX), "0000001250", C(ETX)}), 1.25},
      {"filizola campo de 11 pelos 6 primeiros", balFilizola, Q({C(STX), "00125000000", C(ETX)}), 1.25},
      // Toledo, its five protocols and status fields
      {"toledo B", balToledo, Q({C(STX), "01.234", C(ETX)}), 1.234},
      {"toledo B do ultimo STX", balToledo, Q({C(STX), "01.300", C(ETX), C(STX), "01.250", C(ETX)}), 1.25},
      {"toledo B gramas", balToledo, Q({C(STX), "001234", C(ETX)}), 1.234},
      {"toledo B sinal", balToledo, Q({C(STX), "-001234", C(ETX)}), -2},
      {"toledo B negativo decimal", balToledo, Q({C(STX), "-1,250", C(ETX)}), -2},
      {"toledo B positivo", balToledo, Q({C(STX), "+1,250", C(ETX)}), 1.25},
      {"toledo quadro de 12 digitos", balToledo, Q({C(STX), "001250000000", C(ETX)}), -10},
      {"toledo B zeros a esquerda", balToledo, Q({C(STX), "0001234", C(ETX)}), 1.234},
      {"toledo expoente", balToledo, Q({C(STX), "1.25e3", C(ETX)}), 0},
      {"toledo instavel", balToledo, Q({C(STX), "+III,III", C(ETX)}), -1},
      {"toledo negativo", balToledo, Q({C(STX), "-III,III", C(ETX)}), -2},
      {"toledo sobrecarga", balToledo, Q({C(STX), "+SSS,SSS", C(ETX)}), -10},
      {"toledo C", balToledo, Q({C(STX), "C", C(ETX)}), -11},
      {"toledo E", balToledo, Q({C(STX), "E", C(ETX)}), -12},
      {"toledo A", balToledo, ToledoA("002500"), 2.5},
      {"toledo Eth", balToledo, ToledoEth("003000"), 3.0},
      {"toledo P03", balToledo, ToledoP03("004000"), 4.0},
      {"toledo P03 dois decimais", balToledo, ToledoP03("001234", char('0' | 8)), 12.34},
      {"toledo protocolo C", balToledo, Q({C(STX), " 1.750kg", C(CR)}), 1.75},
      {"toledo quadro truncado", balToledo, Q({C(STX), "AB#DEF"}), 0},
      {"toledo mudo", balToledo, {}, -9},
      // Toledo 2090
      {"2090 17 caracteres", balToledo2090, Toledo2090('x', "0001234", 17), 12.34},
      {"2090 16 caracteres", balToledo2090, Toledo2090('x', "0001234", 16), 1.234},
      {"2090 negativo", balToledo2090, Toledo2090('r', "0001234", 17), -12.34},
      {"2090 negativo maiusculo", balToledo2090, Toledo2090('R', "0001234", 17), -12.34},
      {"2090 sobrecarga minuscula", balToledo2090, Toledo2090('s', "0001234", 17), -10},
      {"2090 sobrecarga", balToledo2090, Toledo2090('S', "0001234", 17), -10},
      {"2090 campo com sinal", balToledo2090, Toledo2090('r', "-001234", 17), -2},
      {"2090 linha invalida", balToledo2090, Toledo2090('x', "0001234", 15), -9},
      {"2090 sem segunda linha", balToledo2090, "ONLYONELINE", -9},
      {"2090 STX no segundo caractere", balToledo2090, Q({"HEADER\r\n0", C(STX), "x0", "0001234", "000000\r\n"}),
       12.34},
      {"2090 linhas por CR", balToledo2090, Q({"HEADER\r", Toledo2090('x', "0001234", 17).mid(8).chopped(2), "\r"}),
       12.34},
      {"2090 linhas por LF", balToledo2090, Q({"HEADER\n", Toledo2090('x', "0001234", 17).mid(8).chopped(2), "\n"}),
       12.34},
      {"2090 campo vazio", balToledo2090, Toledo2090('x', "       ", 17), -9},
      {"2090 campo que nao e numero", balToledo2090, Toledo2090('x', "00A1234", 17), -9},
      // Toledo 2180: five frames, the last three decide
      {"2180 estavel", balToledo2180,
       Q({"`09.999\r", "`01.000\r", "`01.500\r", "`01.500\r", "`01.500\r"}), 1.5},
      {"2180 instavel", balToledo2180,
       Q({"`01.500\r", "`01.500\r", "`01.500\r", "`01.500\r", "`01.600\r"}), -1},
      {"2180 terceiro quadro diferente", balToledo2180,
       Q({"`01.500\r", "`01.500\r", "`01.600\r", "`01.500\r", "`01.500\r"}), -1},
      {"2180 primeira crase", balToledo2180, QByteArray("`01.500 `\r").repeated(5), 1.5},
      {"2180 sem crase", balToledo2180, Q({"01.5\r", "01.5\r", "01.5\r", "01.5\r", "01.5\r"}), 0},
      {"2180 expoente", balToledo2180, Q({"`1e3\r", "`1e3\r", "`1e3\r", "`1e3\r", "`1e3\r"}), 0},
      {"2180 inteiro sem divisao", balToledo2180, QByteArray("`000002\r").repeated(5), 2},
      {"2180 quadros a menos", balToledo2180, Q({"`01.500\r", "`01.500\r"}), -9},
      // Urano
      {"urano", balUrano, "PESO: 01.234 kg", 1.234},
      {"urano gramas", balUrano, "PESO: 001234 kg", 1.234},
      {"urano negativo", balUrano, "PESO:-01.234 kg", -2},
      {"urano instavel", balUrano, "  PESO: 01.234 kg", -1},
      {"urano ancora N0", balUrano, "N0 01.234 kg", 1.234},
      {"urano primeira ancora N0", balUrano, "N0 01.234 kg N0 01.240 kg", 1.234},
      {"urano dois pontos antes de um N0 anterior", balUrano, "N0X PESO: 01.234 kg", 1.234},
      {"urano ate o primeiro g", balUrano, "PESO: 01.234 kg TARA: 00.000 kg", 1.234},
      {"urano negativo por letra", balUrano, "PESO: NNNNN kg", -2},
      {"urano S sem codigo", balUrano, "PESO: SSSSS kg", 0},
      {"urano instavel por letra", balUrano, "PESO: IIIII kg", -1},
      {"urano branco antes de PESO vence o sinal", balUrano, "  PESO:-01.234 kg", -1},
      {"urano branco so logo antes de PESO", balUrano, "X PESO: 01.234 kg", 1.234},
      // LucasTec: four frames, the last three decide
      {"lucastec estavel", balLucasTec,
       Q({Lucas("0.000", "0.000", "0.000"), Lucas("1.200", "0.000", "1.200"), Lucas("1.200", "0.000", "1.200"),
          Lucas("1.200", "0.000", "1.200")}),
       1.2},
      {"lucastec instavel", balLucasTec,
       Q({Lucas("1.200", "0.000", "1.200"), Lucas("1.200", "0.000", "1.200"), Lucas("1.200", "0.000", "1.200"),
          Lucas("1.300", "0.000", "1.300")}),
       -1},
      {"lucastec segundo quadro diferente", balLucasTec,
       Q({Lucas("1.200", "0.000", "1.200"), Lucas("1.300", "0.000", "1.300"), Lucas("1.200", "0.000", "1.200"),
          Lucas("1.200", "0.000", "1.200")}),
       -1},
      {"lucastec bruto sem liquido", balLucasTec,
       Q({Lucas("0.000", "0.000", "2.000"), Lucas("0.000", "0.000", "2.000"), Lucas("0.000", "0.000", "2.000"),
          Lucas("0.000", "0.000", "2.000")}),
       2.0},
      {"lucastec liquido antes do bruto", balLucasTec,
       Q({Lucas("1.000", "0.200", "1.200"), Lucas("1.000", "0.200", "1.200"), Lucas("1.000", "0.200", "1.200"),
          Lucas("1.000", "0.200", "1.200")}),
       1.0},
      {"lucastec tara maior", balLucasTec,
       Q({Lucas("0.000", "3.000", "2.000"), Lucas("0.000", "3.000", "2.000"), Lucas("0.000", "3.000", "2.000"),
          Lucas("0.000", "3.000", "2.000")}),
       -2},
      {"lucastec rotulos em outra caixa", balLucasTec,
       QByteArray("\x02LIQ 1.200 KG l TAR 0.000 KG t BRU 1.200 kg B \r").repeated(4), 1.2},
      {"lucastec liquido em outra caixa", balLucasTec,
       QByteArray("\x02LIQ 1.000 KG l TAR 0.200 kg T BRU 1.200 kg B \r").repeated(4), 1.0},
      {"lucastec tara em outra caixa", balLucasTec,
       QByteArray("\x02LIQ 0.000 kg L TAR 3.000 Kg T BRU 1.200 kg B \r").repeated(4), -2},
      {"lucastec bruto so em outra caixa", balLucasTec,
       QByteArray("\x02LIQ 1.200 kg L TAR 0.000 kg T BRU 1.200 KG b \r").repeated(4), 0},
      {"lucastec rotulo repetido vale o primeiro", balLucasTec,
       QByteArray("\x02LIQ 1.200 kg L TAR 0.000 kg T BRU 1.200 kg B LIQ 9.999 kg L\r").repeated(4), 1.2},
      {"lucastec sem bruto", balLucasTec, QByteArray("\x02LIQ 1.200 kg L\r").repeated(4), 0},
      {"lucastec bruto sem o branco depois", balLucasTec,
       QByteArray("\x02LIQ 1.200 kg L TAR 0.000 kg T BRU 1.200 kg B\r").repeated(4), 0},
      {"lucastec sem STX, so o bruto", balLucasTec, QByteArray("BRU 1.200 kg B \r").repeated(4), 1.2},
      {"lucastec numero sem branco antes", balLucasTec, QByteArray("\x02" "1.200 kg B \r").repeated(4), 0},
  };
  for (const Caso& c : casos) {
    // The row name appears in every failure raised in this pass; without it the shared assertions
    // would not tell which of the rows failed.
    SCOPED_TRACE(c.nome);
    FakeSerial escala;
    TKitBAL b;
    int ev = 0;
    // No row expects 99, so an event that never came cannot be mistaken for one that carried the
    // right weight.
    double pesoEv = 99;
    // The starting "?" differs from an empty reply, so a silent scale passes only if the event
    // really delivered the empty array.
    QByteArray respostaEv = "?";
    b.SetOnLePeso([&](double p, const QByteArray& r) {
      ++ev;
      pesoEv = p;
      respostaEv = r;
    });
    b.SetModelo(c.modelo);
    b.SetPosIni(c.posIni);
    b.SetPosFim(c.posFim);
    b.SetPorta(escala.Dispositivo());
    // Rows with an empty reply register nothing, which is how the silent scale is played.
    if (!c.resposta.isEmpty()) escala.Responde(ENQ, c.resposta);
    // An unstable result keeps a repeating driver asking until its time is up, whereas any other
    // result ends the loop at once, so the rows that expect -1 run with a different time-out.
    const double peso = b.LePeso(c.esperado == -1 ? 700 : 400);
    // The comparison allows a few units in the last place, which is needed because weights such as
    // 12.34 come from a division and may not equal the literal bit for bit.
    EXPECT_DOUBLE_EQ(peso, c.esperado);
    EXPECT_EQ(ev, 1) << "one weight event per reading";
    EXPECT_DOUBLE_EQ(pesoEv, c.esperado);
    EXPECT_EQ(respostaEv, b.UltimaResposta()) << "the event carries the reply";
    // Of the silent rows, this holds the generic and the Filizola ones to an empty reply. An empty
    // reply is not a rule for every failed read: LucasTec stores the failure text there, as a
    // later test shows.
    if (c.modelo != balToledo) {
      // The `else` belongs to this `if` although no braces show it: the googletest macros are
      // written so that their own inner `if` cannot capture a following `else`.
      if (c.resposta.isEmpty()) EXPECT_TRUE(b.UltimaResposta().isEmpty()) << "a silent scale leaves no reply";
      else EXPECT_FALSE(b.UltimaResposta().isEmpty());
    }
    EXPECT_FALSE(b.Ativo()) << "an inactive scale is left inactive";
    // Only the start is compared, since a repeating driver may send the request more than once
    // while the weight is unstable.
    EXPECT_TRUE(escala.Recebido().startsWith(ENQ)) << "the request went out";
  }
}

// Several replies to one request are played in order here, so the number of ENQ bytes received
// shows how many passes the driver made.
TEST_F(Balanca, RepeatLoopAsksAgainWhileUnstable)
{
  // Unstable twice, then a weight: the repeat-loop drivers (the generic one too) ask three times and return
  // the weight; a single-cycle driver returns its first reading.
  struct {
    int modelo, ini, fim;
    QByteArray instavel, peso;
    double esperado;
    // Number of requests expected. Toledo has 1, so its two remaining replies stay unsent and its
    // result is the first one, -1.
    int pedidos;
  } const casos[] = {
      {balFilizola, 0, 0, Q({C(STX), "IIIII", C(ETX)}), Q({C(STX), "01.250", C(ETX)}), 1.25, 3},
      {balNenhum, 3, 6, "ABI     XY", "AB001250XY", 1.25, 3},
      {balUrano, 0, 0, "PESO: IIIII kg", "PESO: 01.250 kg", 1.25, 3},
      {balToledo, 0, 0, Q({C(STX), "+III,III", C(ETX)}), Q({C(STX), "01.250", C(ETX)}), -1, 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.modelo);
    FakeSerial escala;
    TKitBAL b;
    int ev = 0;
    b.SetOnLePeso([&](double, const QByteArray&) { ++ev; });
    b.SetModelo(c.modelo);
    b.SetPosIni(c.ini);
    b.SetPosFim(c.fim);
    b.SetPorta(escala.Dispositivo());
    // The replies share one trigger and are used up in the order registered: the first two
    // requests get the unstable reply and the third gets the weight.
    for (const QByteArray& r : {c.instavel, c.instavel, c.peso})
      escala.Responde(ENQ, r);
    // The ten seconds are an upper limit, not a wait: the loop ends as soon as a stable weight is
    // read. A short limit could expire before the third pass.
    EXPECT_DOUBLE_EQ(b.LePeso(10000), c.esperado);
    EXPECT_EQ(escala.Recebido().count(ENQ), c.pedidos) << "each unstable pass requests again";
    EXPECT_EQ(ev, 1);
  }
}

// One driver object goes through the whole test, and the steps build on each other: the divisor of
// 100 set by the second reply is what makes every later weight come out as it does.
TEST_F(Balanca, ToledoKeepsTheDivisorOfAnEarlierReply)
{
  bal.SetModelo(balToledo);
  bal.SetPorta(fake.Dispositivo());
  // Protocol C names itself only when its CR came.
  EXPECT_DOUBLE_EQ(bal.InterpretarRepostaPeso(Q({C(STX), "1.750kg"})), 1.75);
  // The weight was read, yet the protocol keeps its initial name, because the frame had no CR to
  // identify it. The cast to a reference throws if the model did not create a Toledo driver, so a
  // wrong driver cannot pass unnoticed.
  EXPECT_EQ(dynamic_cast<TKitBALToledo&>(bal.BAL()).Protocolo(), QStringLiteral("Não Definido"));
  // '0' | 8 is 0x38, the character '8', with bit 3 set. The divisor becomes 100 and 001234 reads
  // as 1234 / 100 = 12.34.
  fake.Responde(ENQ, ToledoA("001234", char('0' | 8)));
  EXPECT_DOUBLE_EQ(bal.LePeso(400), 12.34) << "bit 3 of the 9th character: two decimals";
  FakeSerial outra; // the same driver reading another reply
  // On a fresh driver this protocol B frame would read 1.234, as the table above shows; here the
  // kept divisor makes it 12.34.
  outra.Responde(ENQ, Q({C(STX), "001234", C(ETX)}));
  // Changing the port leaves the driver object in place. Calling SetModelo with another model
  // instead would create a new driver and lose the divisor under test.
  bal.SetPorta(outra.Dispositivo());
  EXPECT_DOUBLE_EQ(bal.LePeso(400), 12.34) << "the divisor stays for the driver's life";
  auto& toledo = dynamic_cast<TKitBALToledo&>(bal.BAL());
  EXPECT_EQ(toledo.Protocolo(), "Protocolo B");
  EXPECT_DOUBLE_EQ(bal.InterpretarRepostaPeso(ToledoA("001234")), 12.34) << "a reply without the bit keeps it";
  EXPECT_EQ(toledo.Decimais(), 100);

  // A reply that fits protocol A but has "02" after its STX and an ETX 60 places on is Eth.
  QByteArray eth = ToledoEth("000500");
  // Place 21 from the STX is the 22nd character, where protocol A looks for its CR. It lies in the
  // padding, so the weight at 6 to 11 and the ETX at 60 are untouched.
  eth[21] = CR;
  // 500 / 100 = 5.0, so the divisor set earlier also applies to a frame of another protocol; with
  // the usual 1000 it would be 0.5.
  EXPECT_DOUBLE_EQ(bal.InterpretarRepostaPeso(eth), 5.0);
  EXPECT_EQ(toledo.Protocolo(), "Protocolo Eth");
  EXPECT_EQ(bal.UltimaResposta(), eth.left(60)) << "the frame from its STX up to the ETX";
}

TEST_F(Balanca, ToledoTriesItsProtocolsInOrderAndNamesTheOneThatHeld)
{
  // A weight with its own decimal point is not divided, so this one reads 1.234 whatever the
  // divisor is.
  QByteArray aComEtx = ToledoA("01.234");
  // Index 14 falls in the zero padding between the 9th character and the CR, so the frame still
  // fits protocol A unchanged while also offering protocol B its STX and ETX.
  aComEtx[14] = ETX; // fits protocol B too
  // The order of the rows is part of the test, since one driver reads them all and keeps the last
  // protocol name. "C sem CR" expects the B of the row before it, and the empty reply expects the
  // P03 before it. The second row is built to fit two protocols: its CR is the 17th character, as
  // P03 wants, but its ETX lets B win.
  const struct {
    const char* nome;
    QByteArray resposta;
    double peso;
    const char* protocolo;
  } casos[] = {
      {"A antes de B", aComEtx, 1.234, "Protocolo A"},
      {"B antes de P03", Q({C(STX), "01.500", C(ETX), "ZZZZZZZZ", C(CR)}), 1.5, "Protocolo B"},
      {"C sem CR mantem o nome", Q({C(STX), "2.250kg"}), 2.25, "Protocolo B"},
      {"P03 pelo inicio", ToledoP03("002000"), 2.0, "Protocolo P03"},
      {"C com CR", Q({C(STX), " 1.750kg", C(CR)}), 1.75, "Protocolo C"},
      {"P03 pelo CR 16 depois do STX", Q({"ZZ", C(STX), "0XX", "003000", "ZZZZZZ", C(CR)}), 3.0, "Protocolo P03"},
      {"C outra vez", Q({C(STX), "0.500", C(CR)}), 0.5, "Protocolo C"},
      {"P03 sem CR, o fim conta", Q({C(STX), "0XX", "004000", "ZZZZZZ"}), 4.0, "Protocolo P03"},
      // The reply's 9th character ('4') holds the divisor bit, not the frame's ('0' | 8).
      {"A com bit no nono da resposta", "#" + ToledoA("001234", char('0' | 8)), 1.234, "Protocolo A"},
      {"P03 pelo CR no 17o", Q({C(STX), "0XX", "003000", "Z", C(CR), "ZZZZ", C(CR)}), 3.0, "Protocolo P03"},
      {"vazia mantem o nome", QByteArray(), 0, "Protocolo P03"},
  };
  bal.SetModelo(balToledo);
  // Bound after SetModelo, because a change of model replaces the driver and would leave an
  // earlier reference dangling.
  const auto& toledo = dynamic_cast<TKitBALToledo&>(bal.BAL());
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // The reply is parsed directly, without a port or a request, so no fake scale takes part in
    // this loop.
    EXPECT_DOUBLE_EQ(bal.InterpretarRepostaPeso(c.resposta), c.peso);
    EXPECT_EQ(toledo.Protocolo(), QLatin1String(c.protocolo));
  }
  // The divisor is still the usual one after every row, which confirms that the marked character
  // in the "#" row was not taken as a divisor.
  EXPECT_EQ(toledo.Decimais(), 1000);
}

TEST_F(Balanca, TheFrameReadersKeepTheLastFrameOrWhyTheReadFailed)
{
  // The last three frames disagree, 1.500, 1.500 and 1.600, so the weight is unstable even though
  // each frame could be read.
  EXPECT_DOUBLE_EQ(Le(balToledo2180, Q({"`01.500\r", "`01.500\r", "`01.500\r", "`01.500\r", "`01.600\r"})), -1);
  // Just the fifth frame is kept, without its CR, not the five that were joined in the reply.
  EXPECT_EQ(bal.UltimaResposta(), "`01.600");
  // LucasTec: two frames, then silence.
  FakeSerial escala;
  // LucasTec needs four frames, so the read succeeds twice and then waits for a third that does
  // not come.
  escala.Responde(ENQ, Q({Lucas("1.200", "0.000", "1.200"), Lucas("1.200", "0.000", "1.200")}));
  bal.SetModelo(balLucasTec);
  bal.SetPorta(escala.Dispositivo());
  EXPECT_DOUBLE_EQ(bal.LePeso(400), -9);
  // After a failed read UltimaResposta holds the text of the error instead of bytes from the
  // scale. Code that shows or parses the reply must check for the -9 first.
  EXPECT_EQ(QString::fromLatin1(bal.UltimaResposta()),
            QStringLiteral("Tempo de espera esgotado na leitura da porta ") + escala.Dispositivo());
}

// The price goes out as STX, six digits and ETX, and the scale's one-byte answer decides the
// result: ACK gives true, another byte gives false, and silence raises the read error instead of
// returning false.
TEST_F(Balanca, ToledoSendsThePricePerKilogram)
{
  bal.SetModelo(balToledo);
  bal.SetPorta(fake.Dispositivo());
  // The raw value 123450 has four implied decimals, so it is 12.345. That is 1234.5 hundredths,
  // rounded up to 1235 and filled with zeros to six digits.
  const QByteArray quadro = Q({C(STX), "001235", C(ETX)});
  // The fake answers only this exact frame, so getting the ACK already proves that the digits, the
  // padding and the delimiters are right.
  fake.Responde(quadro, "\x06");
  EXPECT_TRUE(bal.EnviarPrecoKg(Currency::FromRaw(123450), 500)) << "12.345 goes as 1235 hundredths";
  EXPECT_EQ(fake.Recebido(), quadro);
  FakeSerial recusa;
  // 0x15 is NAK, a received answer that refuses the price. This is a different outcome from no
  // answer at all.
  recusa.Responde(quadro, "\x15");
  bal.SetPorta(recusa.Dispositivo());
  EXPECT_FALSE(bal.EnviarPrecoKg(Currency::FromRaw(123450), 500)) << "anything but ACK is a refusal";
  FakeSerial muda; // no answer: the read failure reaches the caller
  bal.SetPorta(muda.Dispositivo());
  try {
    bal.EnviarPrecoKg(Currency::FromRaw(123450), 300);
    // ADD_FAILURE records the failure and lets the test go on, so the later steps still run. FAIL
    // would leave the test body here.
    ADD_FAILURE() << "a silent scale is not a refusal";
  } catch (const bv::Exception& e) {
    EXPECT_EQ(e.Message(), "Tempo de espera esgotado na leitura da porta " + muda.Dispositivo());
  }
  // Checked after the call that threw, so the component has to close what it opened on the error
  // path too.
  EXPECT_FALSE(bal.Ativo()) << "the component is left as it was found";

  // A longer number keeps its first six digits; the frame is logged as it goes.
  QStringList linhas;
  bal.SetOnGravarLog([&](const QString& l, bool& tratado) {
    linhas << l;
    tratado = true;
  });
  FakeSerial longa;
  // 123456700 raw is 12345.67, or 1234567 hundredths, which is seven digits. The last digit is cut
  // off, so the scale receives 123456, a price ten times too low.
  const QByteArray seis = Q({C(STX), "123456", C(ETX)});
  longa.Responde(seis, "\x06");
  bal.SetPorta(longa.Dispositivo());
  EXPECT_TRUE(bal.EnviarPrecoKg(Currency::FromRaw(123456700), 500)) << "12345.67 goes as 123456";
  EXPECT_EQ(longa.Recebido(), seis);
  ASSERT_FALSE(linhas.isEmpty());
  EXPECT_TRUE(LinhaComHora(linhas.back(), QStringLiteral(" TX -> ") + QString::fromLatin1(seis)))
      << linhas.back().toStdString();

  // A stale byte on the line is purged before the frame goes, so it is never taken for the answer.
  FakeSerial velha;
  bal.SetPorta(velha.Dispositivo());
  // The port must be open before the stale byte is sent, so that the byte is waiting on the line
  // when the price is sent.
  bal.Ativar();
  // This byte is an ACK. Had it survived the purge, the call would have returned true without any
  // answer to the frame; the exception proves it was dropped.
  velha.Envia("\x06");
  // Without this wait the byte could arrive after the purge and be read as the answer, making the
  // test depend on timing.
  ASSERT_TRUE(Chegaram(bal.Device(), 1));
  EXPECT_THROW(bal.EnviarPrecoKg(Currency::FromRaw(123450), 300), bv::Exception);
  bal.Desativar();

  bal.SetModelo(balFilizola);
  try {
    // A driver that cannot send prices raises an error naming its model. It does not return false,
    // which would look like a refusal by the scale.
    bal.EnviarPrecoKg(Currency(10), 500);
    FAIL() << "Filizola sends no prices";
  } catch (const bv::Exception& e) {
    EXPECT_EQ(e.Message(), "Modelo Filizola não possui essa funcionalidade");
  }
}

// A change of model replaces the driver. The field, the log file name and the log handler are
// carried over to the new one, while the serial settings go back to 9600, 8, no parity and one
// stop bit, so a caller with special settings must set them after the model.
TEST_F(Balanca, ModelChangeKeepsTheFieldAndResetsTheSerialSettings)
{
  bal.SetPosIni(3);
  bal.SetPosFim(6);
  bal.SetArqLOG("bal.log");
  QStringList linhas;
  bal.SetOnGravarLog([&](const QString& l, bool& tratado) {
    linhas << l;
    tratado = true;
  });
  // These four values all differ from the defaults, so the checks below can tell a reset from
  // settings that were left alone.
  bal.SetBaud(2400);
  bal.SetData(7);
  bal.SetParity(pEven);
  bal.SetStop(s2);
  bal.SetModelo(balUrano);
  EXPECT_EQ(bal.ModeloStr(), "Urano");
  EXPECT_EQ(bal.PosIni(), 3);
  EXPECT_EQ(bal.PosFim(), 6);
  EXPECT_EQ(bal.ArqLOG(), "bal.log");
  EXPECT_EQ(bal.Device().Baud, 9600);
  EXPECT_EQ(bal.Device().Data, 8);
  EXPECT_EQ(bal.Device().Parity, pNone);
  EXPECT_EQ(bal.Device().Stop, s1);
  bal.BAL().GravaLog(QStringLiteral("linha"));
  EXPECT_EQ(linhas, QStringList{"linha"}) << "the new driver logs through the kept handler";

  // The number 42 is accepted and served by the generic driver. No error is raised, so a mistyped
  // model shows up only through its text or its readings.
  bal.SetModelo(42);
  EXPECT_EQ(bal.ModeloStr(), "Generica") << "a model without a driver reads with the generic one";

  bal.SetPorta(fake.Dispositivo());
  bal.Ativar();
  // The active component rejects a change, but not a write of the value it already has. That lets
  // code assign the same configuration again without closing the port.
  EXPECT_NO_THROW(bal.SetModelo(42)) << "writing the current model does nothing";
  try {
    bal.SetModelo(balToledo);
    FAIL();
  } catch (const bv::Exception& e) {
    EXPECT_EQ(e.Message(), "Não é possível mudar o Modelo com KitBAL Ativo");
  }
  // The refused change left the earlier driver in place, so a caller that catches the error can
  // keep reading.
  EXPECT_EQ(bal.ModeloStr(), "Generica");
}

// The component was active and monitoring before the reading, and both must hold afterwards. Other
// tests start from an inactive component and expect it inactive again.
TEST_F(Balanca, ReadingLeavesTheComponentAsItFoundIt)
{
  bal.SetPorta(fake.Dispositivo());
  bal.Ativar();
  bal.SetMonitorarBalanca(true);
  EXPECT_TRUE(bal.Monitorando());
  fake.Responde(ENQ, Q({C(STX), "01.000", C(ETX)}));
  // The reply does contain a weight, but the generic driver reads nothing without a field length,
  // so the result is 0 and not -9.
  EXPECT_DOUBLE_EQ(bal.LePeso(300), 0) << "generic driver without a field";
  EXPECT_TRUE(bal.Ativo());
  EXPECT_TRUE(bal.Monitorando()) << "monitoring runs again after the reading";
  // The timer runs only while monitoring is asked, the scale is active and the interval is above 0.
  bal.SetIntervalo(0);
  EXPECT_FALSE(bal.Monitorando()) << "interval 0";
  bal.SetIntervalo(150);
  EXPECT_TRUE(bal.Monitorando());
  EXPECT_EQ(bal.Intervalo(), 150);
  // Deactivating also leaves the request in place, so the next Ativar starts the timer without
  // another call to SetMonitorarBalanca.
  bal.Desativar();
  EXPECT_FALSE(bal.Monitorando()) << "inactive";
  bal.Ativar();
  EXPECT_TRUE(bal.Monitorando()) << "activation applies the timer again";
}

TEST_F(Balanca, MonitoringReadsWhatTheScaleSendsUnasked)
{
  bal.SetModelo(balFilizola);
  bal.SetPorta(fake.Dispositivo());
  bal.Ativar();
  // With 10 ms between ticks, many of them come due inside the 300 ms window, so "no event" means
  // that ticks were ignored and not that none happened.
  bal.SetIntervalo(10);
  bal.SetMonitorarBalanca(true);
  // Nothing waits: the ticks due before a later timer read nothing and raise no event.
  bool passou = false;
  // This timer is what ends the loop below. The timers are served by the same event loop, so the
  // monitoring ticks get their turn before it fires.
  QTimer::singleShot(300, [&] { passou = true; });
  while (!passou)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  EXPECT_EQ(eventos, 0) << "a tick with nothing waiting reads nothing";
  bal.SetIntervalo(200);
  fake.Envia(Q({C(STX), "02.500", C(ETX)}));
  // Await the timer's read: the event loop runs until the weight event arrives.
  const QDeadlineTimer limite(10000);
  while (eventos == 0 && !limite.hasExpired())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  // ASSERT is used because the value checks that follow mean nothing without an event. The count
  // must also be exactly 1, as one frame is one reading.
  ASSERT_EQ(eventos, 1) << "the timer read the waiting bytes";
  EXPECT_DOUBLE_EQ(pesoEvento, 2.5);
  EXPECT_DOUBLE_EQ(bal.UltimoPesoLido(), 2.5);
  // Unlike LePeso, a timer tick just reads what is waiting. A scale that speaks only when asked
  // would give no events in this mode.
  EXPECT_TRUE(fake.Recebido().isEmpty()) << "monitoring sends no request";
  EXPECT_TRUE(bal.Monitorando()) << "the timer runs on after its read";
  bal.SetMonitorarBalanca(false);
  EXPECT_FALSE(bal.Monitorando());
}

// A timer read waits half a second for the rest of a frame: one 2180 frame of the five a reading needs
// leaves the read waiting that long before it gives up.
TEST_F(Balanca, AMonitoringReadWaitsHalfASecondForTheRest)
{
  // The 2180 is suited to this test because it needs five frames, so one frame is enough to start
  // a read but not to finish it.
  bal.SetModelo(balToledo2180);
  bal.SetPorta(fake.Dispositivo());
  bal.Ativar();
  fake.Envia("`01.500\r");
  // The clock starts before monitoring does, so it also counts the wait for the first tick. That
  // can only lengthen the time, and the lower limit checked below stays valid.
  QElapsedTimer relogio;
  relogio.start();
  bal.SetIntervalo(10);
  bal.SetMonitorarBalanca(true);
  const QDeadlineTimer limite(10000);
  while (eventos == 0 && !limite.hasExpired())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  ASSERT_EQ(eventos, 1);
  EXPECT_DOUBLE_EQ(pesoEvento, -9) << "the other frames never came";
  // There is a lower limit but no upper one, so a slow machine cannot make the test fail.
  EXPECT_GE(relogio.elapsed(), 500);
  bal.SetMonitorarBalanca(false);
}

// The weight event carries the driver's last reading and reply, not the result: a reading without time
// answers "unstable" without reading, and the event still carries the weight read before.
TEST_F(Balanca, TheWeightEventCarriesTheLastReadingNotTheResult)
{
  bal.SetPosIni(3);
  bal.SetPosFim(6);
  bal.SetPorta(fake.Dispositivo());
  bal.Ativar();
  fake.Responde(ENQ, "AB001234XY");
  ASSERT_DOUBLE_EQ(bal.LePeso(400), 1.234);
  QByteArray resposta;
  int vezes = 0;
  bal.SetOnLePeso([&](double p, const QByteArray& r) {
    ++vezes;
    pesoEvento = p;
    resposta = r;
  });
  // With no time the loop ends before its first pass: it returns -1, sends nothing and leaves the
  // driver's last weight and reply as they were.
  EXPECT_DOUBLE_EQ(bal.LePeso(0), -1);
  EXPECT_EQ(vezes, 1);
  EXPECT_DOUBLE_EQ(pesoEvento, 1.234);
  EXPECT_EQ(resposta, "AB001234XY");
  // Equality with a single ENQ proves that the second call sent no request; a second one would
  // make two bytes.
  EXPECT_EQ(fake.Recebido(), ENQ) << "only the first reading asked";
}

TEST_F(Balanca, TheLogFileHoldsTheBannerTheRequestTheReplyAndTheResult)
{
  QTemporaryDir pasta;
  const QString arq = pasta.filePath("bal.log");
  bal.SetModelo(balFilizola);
  bal.SetArqLOG(arq);
  bal.SetPorta(fake.Dispositivo());
  fake.Responde(ENQ, Q({C(STX), "01.250", C(ETX)}));
  EXPECT_DOUBLE_EQ(bal.LePeso(2000), 1.25);
  QFile f(arq);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString log = QString::fromLatin1(f.readAll());
  EXPECT_TRUE(log.startsWith("-- ")) << log.toStdString();
  EXPECT_TRUE(log.contains(QString(80, '-') + "\r\nATIVAR - ")) << log.toStdString();
  EXPECT_TRUE(log.contains(" - Modelo: Filizola - Porta: " + fake.Dispositivo() + "         Device: "));
  EXPECT_TRUE(log.contains(" TX -> \x05\r\n"));
  // The literal is split after \x02 because the digits 01 would otherwise join the hex escape.
  EXPECT_TRUE(log.contains(" RX <- \x02" "01.250\x03\r\n"));
  // The result line writes the weight with a decimal comma, although the scale sent a point.
  // Programs that read the log must expect that.
  EXPECT_TRUE(log.contains("              UltimoPesoLido: 1,25 - Resposta: \x02" "01.250\x03\r\n"));

  // A handler that takes the line keeps it from the file.
  f.close();
  // The old file is removed first, so its absence after the second reading shows that nothing was
  // written again.
  QFile::remove(arq);
  QStringList vistas;
  bal.SetOnGravarLog([&](const QString& l, bool& tratado) {
    vistas << l;
    tratado = true;
  });
  fake.Responde(ENQ, Q({C(STX), "01.250", C(ETX)}));
  bal.LePeso(2000);
  EXPECT_FALSE(QFile::exists(arq));
  ASSERT_FALSE(vistas.isEmpty());
  // The date prefix belongs to the file alone. A handler that wants a time stamp has to add its
  // own.
  EXPECT_FALSE(vistas.back().startsWith("-- ")) << "the handler gets the line without the time";
}

// The whole file of one reading: each record prefixed with its date and time, the banner framed by its two
// rules of 80 dashes, then the request, the reply and the result, each ended by CR LF.
TEST_F(Balanca, TheLogFileOfOneReadingRecordByRecord)
{
  QTemporaryDir pasta;
  const QString arq = pasta.filePath("bal.log");
  bal.SetModelo(balFilizola);
  bal.SetArqLOG(arq);
  bal.SetPorta(fake.Dispositivo());
  fake.Responde(ENQ, Q({C(STX), "01.250", C(ETX)}));
  ASSERT_DOUBLE_EQ(bal.LePeso(2000), 1.25);
  QFile f(arq);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString log = QString::fromLatin1(f.readAll());
  // The prefix is matched by its shape, as its digits change at each run. It stands before each
  // record, not before each line: the banner has a single prefix and its rules and text follow on
  // lines of their own.
  const QString prefixo = QStringLiteral("-- \\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d\\d\\d - ");
  const QString hora = QStringLiteral("\\d\\d:\\d\\d:\\d\\d:\\d\\d\\d");
  const QString traco = QStringLiteral("-{80}");
  // Anchored at both ends, the pattern rejects an extra, missing or reordered record, which the
  // contains checks of the test before would let through. The port path is escaped so that it is
  // matched literally, and the device text is left open up to its line end.
  const QRegularExpression inteiro(
      QStringLiteral("^") + prefixo + QStringLiteral("\r\n") + traco + QStringLiteral("\r\nATIVAR - \\d\\d/\\d\\d/\\d\\d ") +
      hora + QStringLiteral(" - Modelo: Filizola - Porta: ") + QRegularExpression::escape(fake.Dispositivo()) +
      QStringLiteral("         Device: [^\r\n]*\r\n") + traco + QStringLiteral("\r\n\r\n") + prefixo +
      QStringLiteral(" - ") + hora + QStringLiteral(" TX -> \x05\r\n") + prefixo + QStringLiteral(" - ") + hora +
      QStringLiteral(" RX <- \x02") + QStringLiteral("01\\.250\x03\r\n") + prefixo +
      QStringLiteral("              UltimoPesoLido: 1,25 - Resposta: \x02") + QStringLiteral("01\\.250\x03\r\n$"));
  EXPECT_TRUE(inteiro.match(log).hasMatch()) << log.toStdString();
}

// A line to translate has its control bytes named in brackets; the drivers' own lines keep the raw bytes.
TEST(BalancaDriver, TheLogNamesControlBytesOnlyWhenAsked)
{
  TKitBAL bal;
  QStringList linhas;
  // This handler does not mark the line as taken, but it still sees every line, and with no log
  // file name there is nothing else to compare.
  bal.SetOnGravarLog([&](const QString& l, bool&) { linhas << l; });
  const QString bruta = QStringLiteral("\x02") + QStringLiteral("01.250\x03\r\n\x05\x06");
  // The second argument asks for the translation. With false, the same text reaches the handler
  // with its control bytes unchanged.
  bal.BAL().GravaLog(bruta, true, true);
  bal.BAL().GravaLog(bruta, false, true);
  EXPECT_EQ(linhas, QStringList({QStringLiteral("[STX]01.250[ETX][CR][LF][ENQ][ACK]"), bruta}));
}

// The driver each model number creates, by the model text it reports; numbers without a driver of their own
// read with the generic one.
TEST(BalancaDriver, EachModelNumberCreatesItsDriver)
{
  // The last two numbers, 7 and 39, have no driver of their own and check the fallback.
  const struct {
    int modelo;
    const char* texto;
  } casos[] = {{balNenhum, "Generica"},     {balFilizola, "Filizola"},       {balToledo, "Toledo"},
               {balToledo2090, "Toledo 2090"}, {balToledo2180, "Toledo 2180"}, {balUrano, "Urano"},
               {balLucasTec, "LucasTec"},      {7, "Generica"},                {39, "Generica"}};
  TKitBAL bal;
  // As created: inactive, the generic driver, port COM1 with a time-out of a second, the serial defaults,
  // monitoring off every 200 ms, no field and nothing read yet.
  EXPECT_FALSE(bal.Ativo());
  EXPECT_EQ(bal.Modelo(), balNenhum);
  EXPECT_EQ(bal.Porta(), u"COM1");
  EXPECT_EQ(bal.Device().TimeOutMilissegundos(), 1000);
  // Comparing the five settings as one list makes a failure print all of them together.
  EXPECT_EQ(QStringList({QString::number(bal.Device().Baud), QString::number(bal.Device().Data),
                         QString::number(bal.Device().Parity), QString::number(bal.Device().Stop),
                         QString::number(bal.Device().HandShake)}),
            QStringList({"9600", "8", QString::number(pNone), QString::number(s1), QString::number(hsNenhum)}));
  EXPECT_EQ(bal.Intervalo(), 200);
  EXPECT_FALSE(bal.MonitorarBalanca());
  EXPECT_FALSE(bal.Monitorando());
  EXPECT_EQ(bal.PosIni() + bal.PosFim(), 0);
  EXPECT_TRUE(bal.ArqLOG().isEmpty());
  EXPECT_EQ(bal.UltimoPesoLido(), 0);
  EXPECT_TRUE(bal.UltimaResposta().isEmpty());
  // Without a port the component activates and opens nothing.
  bal.SetPorta(QString());
  bal.Ativar();
  EXPECT_TRUE(bal.Ativo());
  EXPECT_FALSE(bal.Device().Ativo());
  bal.Desativar();
  EXPECT_FALSE(bal.Ativo());
  for (const auto& k : casos) {
    bal.SetModelo(k.modelo);
    EXPECT_EQ(bal.ModeloStr(), QString::fromUtf8(k.texto)) << k.modelo;
    // The component and the driver each report a model text, and the two must agree after every
    // change.
    EXPECT_EQ(bal.BAL().ModeloStr(), QString::fromUtf8(k.texto)) << k.modelo;
  }
}

TEST_F(Balanca, TheResultLineNamesTheToledoProtocolAndLucasTecsReply)
{
  QStringList vistas;
  bal.SetOnGravarLog([&](const QString& l, bool& tratado) {
    vistas << l;
    tratado = true;
  });
  // The handler was set before Le changes the model, so it must survive that change for the lines
  // to be collected.
  EXPECT_DOUBLE_EQ(Le(balToledo, Q({C(STX), "01.250", C(ETX)}), 0, 0, 400), 1.25);
  ASSERT_FALSE(vistas.isEmpty());
  EXPECT_EQ(vistas.back(), QStringLiteral("              UltimoPesoLido: 1,25 - Resposta: \x02" "01.250\x03"
                                          " - Protocolo: Protocolo B"));
  const QByteArray quadro = Lucas("1.200", "0.000", "1.200");
  FakeSerial escala;
  escala.Responde(ENQ, quadro.repeated(4));
  bal.SetModelo(balLucasTec);
  bal.SetPorta(escala.Dispositivo());
  EXPECT_DOUBLE_EQ(bal.LePeso(400), 1.2);
  // The LucasTec driver writes its own result line, with " , Resposta: " where the others have " -
  // Resposta: ". It shows one frame of the four, without the CR.
  EXPECT_EQ(vistas.back(), "              UltimoPesoLido: 1,2 , Resposta: " + QString::fromLatin1(quadro.chopped(1)));
}

// The drivers that read for themselves log as the common read does: the request, every reply or frame as it
// came (without its CR), then the result line.
TEST_F(Balanca, TheDriversOwnReadsLogEveryReplyTheyRead)
{
  const QByteArray toledo = Q({C(STX), "01.250", C(ETX)});
  const QByteArray lucas = Lucas("1.200", "0.000", "1.200");
  const struct {
    int modelo;
    QByteArray resposta;
    // The RX lines expected, in order. Toledo logs its whole reply as one line, while the 2180 and
    // LucasTec log a line per frame, including the early frames that do not count for the weight.
    QList<QByteArray> quadros;
    QString resultado;
  } casos[] = {
      {balToledo, toledo, {toledo}, "UltimoPesoLido: 1,25 - Resposta: " + QString::fromLatin1(toledo) +
                                        " - Protocolo: Protocolo B"},
      {balToledo2180, Q({"`09.000\r", "`01.000\r", "`01.500\r", "`01.500\r", "`01.500\r"}),
       {"`09.000", "`01.000", "`01.500", "`01.500", "`01.500"}, "UltimoPesoLido: 1,5 - Resposta: `01.500"},
      {balLucasTec, lucas.repeated(4), QList<QByteArray>(4, lucas.chopped(1)),
       "UltimoPesoLido: 1,2 , Resposta: " + QString::fromLatin1(lucas.chopped(1))},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.modelo);
    FakeSerial escala;
    TKitBAL b;
    QStringList linhas;
    b.SetOnGravarLog([&](const QString& l, bool& tratado) {
      linhas << l;
      tratado = true;
    });
    b.SetModelo(c.modelo);
    b.SetPorta(escala.Dispositivo());
    escala.Responde(ENQ, c.resposta);
    b.LePeso(400);
    ASSERT_GE(linhas.size(), 1);
    linhas.removeFirst(); // the activation banner
    // Two lines are added to the replies: the request before them and the result after them.
    // ASSERT is needed because the loop below indexes by this count.
    ASSERT_EQ(linhas.size(), c.quadros.size() + 2) << linhas.join('\n').toStdString();
    EXPECT_TRUE(LinhaComHora(linhas.front(), QStringLiteral(" TX -> \x05"))) << linhas.front().toStdString();
    for (int i = 0; i < c.quadros.size(); ++i)
      EXPECT_TRUE(LinhaComHora(linhas[i + 1], " RX <- " + QString::fromLatin1(c.quadros[i])))
          << linhas[i + 1].toStdString();
    // The result line is indented by 14 blanks and carries no time, so it is compared whole and
    // not through LinhaComHora.
    EXPECT_EQ(linhas.back(), QString(14, u' ') + c.resultado);
  }
}

// A port that cannot be opened raises an error; it is not turned into a -9 as a silent scale is.
TEST_F(Balanca, AMissingPortRaisesAndLeavesTheScaleInactive)
{
  bal.SetModelo(balToledo);
  bal.SetPorta("/dev/pts/no-such-port");
  try {
    bal.LePeso(300);
    FAIL();
  } catch (const bv::Exception& e) {
    EXPECT_EQ(e.Message(), "Porta /dev/pts/no-such-port não encontrada");
  }
  EXPECT_FALSE(bal.Ativo());
  // The error leaves LePeso before any reading, so no weight event is raised. A program that waits
  // for the event has to handle the exception as well.
  EXPECT_EQ(eventos, 0);
  // The failed open left the driver inactive too: the next reading opens the port it is given.
  bal.SetPorta(fake.Dispositivo());
  fake.Responde(ENQ, Q({C(STX), "01.234", C(ETX)}));
  EXPECT_DOUBLE_EQ(bal.LePeso(400), 1.234);
  EXPECT_EQ(fake.Recebido(), ENQ);
  EXPECT_FALSE(bal.Ativo());
}

TEST_F(Balanca, SelfCheckoutCommandsSendTheirLetterAndLogTheirName)
{
  QStringList linhas;
  bal.SetModelo(balToledo);
  bal.SetOnGravarLog([&](const QString& l, bool& tratado) {
    linhas << l;
    tratado = true;
  });
  bal.SetPorta(fake.Dispositivo());
  bal.Ativar();
  // The commands belong to the self-checkout base class, not to the component, so they are reached
  // through the driver. The cast throws if the driver is not of that class.
  auto& sc = dynamic_cast<TKitBALSelfCheckout&>(bal.BAL());
  // Drops the activation banner, so that the five lines counted below belong to the commands
  // alone.
  linhas.clear();
  fake.Envia("W");
  ASSERT_TRUE(Chegaram(bal.Device(), 1));
  sc.AtivarTara();
  sc.DesativarTara();
  sc.ZerarDispositivo();
  sc.LigarDisplay();
  sc.DesligarDisplay();
  // The bytes reach the fake through the pseudo-terminal in their own time, so the test waits for
  // all five before comparing.
  ASSERT_TRUE(fake.Espera(5));
  // Switching on and off sends the same letter, T for the tare and L for the display. The scale
  // cannot tell which was meant, and just the log lines name the action.
  EXPECT_EQ(fake.Recebido(), "TTZLL");
  EXPECT_EQ(bal.Device().BytesParaLer(), 1) << "the commands leave what waits on the line";
  ASSERT_EQ(linhas.size(), 5);
  const char* nomes[] = {" Ativar Tara", " Desativar Tara", " Zerar Dispositivo", " LigarDisplay", " DesligarDisplay"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(linhas[i].startsWith(" - ")) << linhas[i].toStdString();
    EXPECT_TRUE(linhas[i].endsWith(QLatin1String(nomes[i]))) << linhas[i].toStdString();
    EXPECT_TRUE(LinhaComHora(linhas[i], QLatin1String(nomes[i]))) << linhas[i].toStdString();
  }
}

TEST_F(Balanca, TheRequestPurgesAStaleReplyWaitingOnTheLine)
{
  // A reply left over from an earlier request waits at the port; the next reading drops it before asking.
  for (const int modelo : {balNenhum, balFilizola, balUrano}) {
    SCOPED_TRACE(modelo);
    FakeSerial escala;
    TKitBAL b;
    b.SetModelo(modelo);
    // Characters 2 to 7 of STX "01.250" ETX are the weight: the field starts after the STX and is
    // 6 long. The generic driver needs it; the other two find the weight by themselves.
    b.SetPosIni(2);
    b.SetPosFim(6);
    b.SetPorta(escala.Dispositivo());
    b.Ativar();
    // The stale weight, 9.999, differs from the 1.250 of the real answer, so a driver that read
    // the old bytes would be caught by the result.
    const QByteArray velha = modelo == balUrano ? QByteArray("PESO: 09.999 kg") : Q({C(STX), "09.999", C(ETX)});
    escala.Envia(velha);
    // The whole stale reply must be waiting before the reading starts. A part that arrived after
    // the purge would mix with the answer.
    ASSERT_TRUE(Chegaram(b.Device(), int(velha.size())));
    escala.Responde(ENQ, modelo == balUrano ? QByteArray("PESO: 01.250 kg") : Q({C(STX), "01.250", C(ETX)}));
    EXPECT_DOUBLE_EQ(b.LePeso(400), 1.25);
    b.Desativar();
  }
}

// The fake has no answer registered for ENQ, so the weight can only come from the bytes sent
// beforehand. Adding a purge to this driver would turn the result into -9.
TEST_F(Balanca, Toledo2090AsksWithoutPurgingWhatWaits)
{
  // The whole reply already waits when the request goes: a purge would lose it.
  bal.SetModelo(balToledo2090);
  bal.SetPorta(fake.Dispositivo());
  bal.Ativar();
  const QByteArray resposta = Toledo2090('x', "0001234", 17);
  fake.Envia(resposta);
  ASSERT_TRUE(Chegaram(bal.Device(), int(resposta.size())));
  EXPECT_DOUBLE_EQ(bal.LePeso(300), 12.34);
  // The reading can finish before the fake has seen the request, because its reply was already
  // there, hence the wait for one byte.
  ASSERT_TRUE(fake.Espera(1));
  EXPECT_EQ(fake.Recebido(), ENQ);
}

// A driver whose every read gives one result, counting its reads.
class LeituraFixa final : public TKitBALClass {
public:
  LeituraFixa(TKitBAL* dono, double resultado) : TKitBALClass(dono), resultado(resultado) {}
  // No request is needed, as the read below does not use a port.
  void SolicitarPeso() override {}
  void LeSerial(int MillisecTimeOut) override
  {
    ++leituras;
    prazo = MillisecTimeOut;
    // The loop takes the weight from this field and not from a return value, so setting it is all
    // a driver's read has to do to report a result.
    fpUltimoPesoLido = resultado;
  }
  double resultado;
  int leituras = 0;
  int prazo = 0; // the read time-out of the last read
};

// Only an unstable weight repeats: a no-reading, a status and a weight each end the loop after one read,
// long before its time-out.
TEST(BalancaDriver, TheRepeatLoopEndsOnAnyResultButUnstable)
{
  TKitBAL bal;
  for (const double r : {-9.0, -2.0, -10.0, -11.0, 0.0, 1.5}) {
    SCOPED_TRACE(r);
    LeituraFixa driver(&bal, r);
    // With five seconds allowed, a loop that repeated on any of these values would read far more
    // than once, and the count below would show it. The value is passed through without
    // arithmetic, so an exact comparison is right.
    EXPECT_EQ(driver.RepetirLeitura(5000, false), r);
    EXPECT_EQ(driver.leituras, 1);
  }
}

// Activation clears the last weight and reply; a log file that cannot be written does not stop a reading.
TEST_F(Balanca, ActivationClearsTheLastReadingAndAnUnwritableLogIsIgnored)
{
  QTemporaryDir pasta;
  bal.SetModelo(balFilizola);
  // The log setting is wrong on purpose, and the reading must still return its weight without
  // raising an error.
  bal.SetArqLOG(pasta.path()); // a folder: the file cannot be opened
  bal.SetPorta(fake.Dispositivo());
  fake.Responde(ENQ, Q({C(STX), "01.250", C(ETX)}));
  bal.Ativar();
  EXPECT_DOUBLE_EQ(bal.LePeso(2000), 1.25);
  EXPECT_FALSE(bal.UltimaResposta().isEmpty());
  bal.Desativar();
  // Deactivating keeps the last weight, so it can still be read after the port is closed. The next
  // activation is what clears it.
  EXPECT_DOUBLE_EQ(bal.UltimoPesoLido(), 1.25) << "kept between readings";
  bal.Ativar();
  EXPECT_EQ(bal.UltimoPesoLido(), 0);
  EXPECT_TRUE(bal.UltimaResposta().isEmpty());
}

// A pass reads for the time left to the deadline, never less than a second.
TEST(BalancaDriver, APassOfTheRepeatLoopReadsForAtLeastASecond)
{
  TKitBAL bal;
  // 500 is raised to the minimum, and with 1000 the time left is at most 1000, so the minimum
  // applies again. A longer limit would pass on the time left at that moment, which cannot be
  // compared exactly.
  for (const int prazo : {500, 1000}) {
    LeituraFixa driver(&bal, 1.5);
    EXPECT_EQ(driver.RepetirLeitura(prazo, false), 1.5) << prazo;
    EXPECT_EQ(driver.prazo, 1000) << prazo;
  }
}

TEST(BalancaDriver, TheRepeatLoopWithoutTimeReadsNothing)
{
  TKitBAL bal;
  for (const int prazo : {0, -1, -5000}) {
    LeituraFixa driver(&bal, 1.5);
    // The result is -1 although the fixed driver would give 1.5, so the loop starts from
    // "unstable" and returns that when no pass is made.
    EXPECT_EQ(driver.RepetirLeitura(prazo, true), -1) << prazo;
    EXPECT_EQ(driver.leituras, 0) << prazo;
  }
}

// A read that times out after a reply leaves no reply of the earlier read behind.
TEST_F(Balanca, ATimedOutReadKeepsNoReplyOfTheReadBefore)
{
  bal.SetPosIni(3);
  bal.SetPosFim(6);
  bal.SetPorta(fake.Dispositivo());
  bal.Ativar();
  // The reply is sent unasked because LeSerial reads without sending a request.
  fake.Envia("AB001234XY");
  ASSERT_TRUE(Chegaram(bal.Device(), 10));
  bal.BAL().LeSerial(2000);
  EXPECT_DOUBLE_EQ(bal.UltimoPesoLido(), 1.234);
  EXPECT_EQ(bal.UltimaResposta(), "AB001234XY");
  // Nothing is waiting this time, so the read runs out. The weight becomes -9 and the reply is
  // emptied, which keeps an old reply from being paired with the new failure.
  bal.BAL().LeSerial(100);
  EXPECT_DOUBLE_EQ(bal.UltimoPesoLido(), -9);
  EXPECT_TRUE(bal.UltimaResposta().isEmpty()) << bal.UltimaResposta().toStdString();
}

TEST(BalancaDriver, ADriverNeedsItsComponent)
{
  try {
    // The check is in the constructor, so no driver object exists after the error and every driver
    // can count on having an owner.
    TKitBALClass semDono(nullptr);
    ADD_FAILURE() << "no error";
  } catch (const bv::Exception& e) {
    EXPECT_EQ(e.Message(), "Essa Classe deve ser instanciada por TKitBAL");
  }
}

TEST(BalancaDriver, SelfCheckoutRepliesKeepTheirMinusSign)
{
  // A status reply is reduced to five equal letters whatever its sign, comma and blanks, the same
  // form in which other models send their status.
  EXPECT_EQ(TKitBALSelfCheckout::NormalizarResposta(" +III,III "), "IIIII");
  // A minus sign wins over the status letter: the result is the negative code, not the unstable
  // one. For digits the minus is kept and the plus is dropped, so the later parsing can still see
  // a negative weight.
  EXPECT_EQ(TKitBALSelfCheckout::NormalizarResposta("-III,III"), "NNNNN");
  EXPECT_EQ(TKitBALSelfCheckout::NormalizarResposta("+SSS,SSS"), "SSSSS");
  EXPECT_EQ(TKitBALSelfCheckout::NormalizarResposta("-001,234"), "-001,234");
  EXPECT_EQ(TKitBALSelfCheckout::NormalizarResposta("+001,234"), "001,234");
}

} // namespace

} // namespace test_balanca
