#include "pix/KitPIXUtil.h"

#include "support/bvTestPrint.h"

#include <gtest/gtest.h>
#include <openssl/ecdsa.h>

#include <initializer_list>
#include <utility>
#include <vector>

namespace test_rotinas {

using namespace kit::pix;
using enum TKitPIXTipoChave;

namespace {

TEST(PixRotinas, DetectaTipoDaChave)
{
  const struct {
    const char* chave;
    TKitPIXTipoChave tipo;
  } casos[] = {
      {"52998224725", tchCPF},
      {"52998224726", tchNenhuma},       // wrong check digit
      {"529.982.247-25", tchNenhuma},    // masked CPF: not digits, goes to the random-key test
      {"11222333000181", tchCNPJ},
      {"11222333000182", tchNenhuma},
      {"123456789012", tchNenhuma},      // digits of no document length
      {"+5541999998888", tchCelular},
      {"+554199999888", tchNenhuma},     // ten digits after +55
      {"+55419999988880", tchNenhuma},   // twelve digits after +55
      {"+5641999998888", tchNenhuma},    // another country's code
      {"41999998888", tchNenhuma},       // a mobile number without +55 is read as a CPF
      {"+55419999888a", tchNenhuma},
      {"+55 4199998888", tchNenhuma},    // the digits start right after +55
      {"123e4567-e89b-12d3-a456-426614174000", tchAleatoria},
      {"123E4567-E89B-12D3-A456-426614174000", tchAleatoria},
      {"123e4567e89b12d3a456426614174000", tchNenhuma},
      {"123e4567xe89b-12d3-a456-426614174000", tchNenhuma}, // no hyphen at 9
      {"123e4567-e89bx12d3-a456-426614174000", tchNenhuma}, // no hyphen at 14
      {"123e4567-e89b-12d3xa456-426614174000", tchNenhuma}, // no hyphen at 19
      {"123e4567-e89b-12d3-a456x426614174000", tchNenhuma}, // no hyphen at 24
      {"123e4567-e89b-12d3-a456_426614174000", tchNenhuma},
      {"zzzzzzzz-ZZZZ-gggg-hhhh-qqqqqqqqqqqq", tchAleatoria}, // letters beyond hexadecimal
      {"123e4567-e89b-12d3-a456-42661417400ç", tchNenhuma},   // ASCII letters only
      {"  123e4567-e89b-12d3-a456-426614174000  ", tchAleatoria},
      {"123e4567-e89b-12d3-a456-4266141740-0", tchAleatoria}, // every "-" removed before the letters are checked
      {"123e4567-e89b-12d3-a456-4266141740001", tchNenhuma},  // 37 characters
      {"loja@exemplo.com.br", tchEmail},
      {"loja@exemplo", tchNenhuma},
      {"lo ja@exemplo.com", tchNenhuma},
      {"", tchNenhuma},
  };
  for (const auto& c : casos) EXPECT_EQ(PIXDetectarTipoChave(QString::fromUtf8(c.chave)), c.tipo) << c.chave;
  EXPECT_EQ(PIXValidarChave(" 52998224725 "), "");
  EXPECT_EQ(PIXValidarChave(" xyz "), "Chave Inválida:  xyz ");
}

TEST(PixRotinas, ValidaIdentificadores)
{
  const QString x25(25, 'a'), x26(26, 'a');
  EXPECT_EQ(PIXValidarTxId(x25, 35, 26), "Chave TxId inferior a 26 Caracteres");
  EXPECT_EQ(PIXValidarTxId(QString(36, 'a'), 35, 26), "Chave TxId excede 35 Caracteres");
  EXPECT_EQ(PIXValidarTxId(x25 + "-", 35, 26), "Caracteres inválidos no TxId");
  EXPECT_EQ(PIXValidarTxId("", 25, 0), "");
  EXPECT_EQ(PIXValidarTxId(" abcXYZ019 ", 25, 0), "");
  EXPECT_EQ(PIXValidarTxId(x26, 35, 26), "");
  EXPECT_EQ(PIXValidarTxId(x25, 20, 26), "Chave TxId inferior a 26 Caracteres"); // the minimum first
  EXPECT_EQ(PIXValidarTxId(x25 + "ç", 35, 26), "Caracteres inválidos no TxId");
  EXPECT_EQ(PIXValidarTxId("  " + x26 + "  ", 26, 26), "");

  const QString e2e = "E1234567820240101123456789012ab";
  EXPECT_EQ(PIXValidarEndToEndId(e2e + "c"), "");
  EXPECT_EQ(PIXValidarEndToEndId(""), "");
  EXPECT_EQ(PIXValidarEndToEndId(e2e), "EndToEndIdentification deve ser 32 caracteres alfanuméricos");
  EXPECT_EQ(PIXValidarEndToEndId(" " + e2e + "c "), "");
  EXPECT_EQ(PIXValidarEndToEndId(e2e + "ç"), "EndToEndIdentification deve ser 32 caracteres alfanuméricos");
  EXPECT_EQ(PIXValidarEndToEndId(e2e + "-"), "EndToEndIdentification deve ser 32 caracteres alfanuméricos");
  EXPECT_EQ(PIXValidarEndToEndId(e2e + "cd"), "EndToEndIdentification deve ser 32 caracteres alfanuméricos");

  const QString resto(27, '1');
  EXPECT_EQ(PIXValidarIdRec("RN" + resto), "");
  EXPECT_EQ(PIXValidarIdRec("RR" + resto), "");
  EXPECT_EQ(PIXValidarIdRec("RX" + resto), "O segundo caractere do idRec deve ser R/N");
  EXPECT_EQ(PIXValidarIdRec("R/" + resto), "O segundo caractere do idRec deve ser R/N");
  EXPECT_EQ(PIXValidarIdRec("XN" + resto), "O primeiro caractere do idRec deve ser R");
  EXPECT_EQ(PIXValidarIdRec("RN"), "Campo idRec deve conter 29 caracteres");
  EXPECT_EQ(PIXValidarIdRec(" RN" + resto.left(26)), "O primeiro caractere do idRec deve ser R"); // not trimmed
  EXPECT_EQ(PIXValidarIdSolicRec("SC" + resto + " "), "Campo idSolicRec deve conter 29 caracteres");
  EXPECT_EQ(PIXValidarIdSolicRec("SC" + resto), "");
  EXPECT_EQ(PIXValidarIdSolicRec("SX" + resto), "O segundo caractere do idSolicRec deve ser C");
  EXPECT_EQ(PIXValidarIdSolicRec("RC" + resto), "O primeiro caractere do idSolicRec deve ser S");
  EXPECT_EQ(PIXValidarIdSolicRec("SC"), "Campo idSolicRec deve conter 29 caracteres");
  EXPECT_EQ(PIXValidarISPB(0), "");

  EXPECT_EQ(PIXValidarISPB(99999999), "");
  EXPECT_EQ(PIXValidarISPB(-1), "");
  EXPECT_EQ(PIXValidarISPB(100000000), "Código ISPB fora da Faixa, 0-99999999");
}

TEST(PixRotinas, TextosDeValorUuidECrc)
{
  EXPECT_EQ(PIXFormatarValor(1234.5), "1234.50");
  EXPECT_EQ(PIXFormatarValor(0.0), "0.00");
  EXPECT_EQ(PIXFormatarValor(-2.005), "-2.01");
  EXPECT_EQ(PIXFormatarValor(1000000.125), "1000000.13");
  EXPECT_EQ(PIXFormatarValor(1.00495), "1.00"); // rounded once, not to four decimals first
  EXPECT_EQ(PIXFormatarValor(-0.004), "0.00");
  EXPECT_EQ(LeValorPIX("1.234,56").Raw(), 12345600);
  EXPECT_EQ(LeValorPIX("10.50").Raw(), 105000);
  EXPECT_EQ(LeValorPIX("abc").Raw(), 0);
  // Four decimals, an exact half to the even unit.
  for (const auto& [texto, raw] : std::vector<std::pair<const char*, int64_t>>{
           {"1.00005", 10000}, {"1.00015", 10002}, {"1.000051", 10001}, {"1.00004999", 10000},
           {"-1.00025", -10002}, {"-1.00035", -10004}, {"2,12346", 21235}, {"1.0000x", 0}, {"1.0000\u0665", 0}})
    EXPECT_EQ(LeValorPIX(texto).Raw(), raw) << texto;

  const QString u = PIXGerarUUID();
  EXPECT_EQ(u.size(), 32);
  EXPECT_EQ(u, u.toUpper());
  QString f = PIXFormatarUUID(u);
  EXPECT_TRUE(PIXValidarChaveAleatoria(f)) << f.toStdString();
  EXPECT_TRUE(PIXValidarChaveAleatoria(" " + f + " ")) << "trimmed";
  EXPECT_EQ(f.remove('-'), u);
  for (QChar ch : u) EXPECT_TRUE(QStringLiteral("0123456789ABCDEF").contains(ch)) << u.toStdString();
  EXPECT_NE(PIXGerarUUID(), u);
  EXPECT_EQ(PIXFormatarUUID("0123456789ABCDEF0123456789ABCDEF"), "01234567-89AB-CDEF-0123-456789ABCDEF");

  EXPECT_EQ(PIXCRC16("123456789"), "29B1");
  EXPECT_EQ(PIXCRC16(""), "FFFF");
  EXPECT_EQ(PIXCRC16("B4"), "0076"); // four digits, zero-padded
  EXPECT_EQ(ParaWindows1252(QString::fromUtf8("€ação✓")), QByteArray("\x80" "a\xe7\xe3o?"));
}

// The DER of an ES256 signature, byte for byte what OpenSSL writes for the same r and s: leading zero
// bytes dropped, a zero byte before a high first bit, zero itself as one zero byte.
TEST(PixRotinas, AssinaturaEcdsaEmDerComoOpenSsl)
{
  const auto openssl = [](const QByteArray& rs) {
    const auto* b = reinterpret_cast<const unsigned char*>(rs.constData());
    ECDSA_SIG* sig = ECDSA_SIG_new();
    ECDSA_SIG_set0(sig, BN_bin2bn(b, 32, nullptr), BN_bin2bn(b + 32, 32, nullptr));
    unsigned char* der = nullptr;
    const int n = i2d_ECDSA_SIG(sig, &der);
    ECDSA_SIG_free(sig);
    QByteArray r(reinterpret_cast<const char*>(der), n);
    OPENSSL_free(der);
    return r;
  };
  const auto inteiro = [](std::initializer_list<int> inicio, char resto) {
    QByteArray v(32, resto);
    int i = 0;
    for (int b : inicio) v[i++] = char(b);
    return v;
  };
  const QByteArray casos[] = {
      inteiro({0x12, 0x34}, '\x56'),         // no high bit
      inteiro({0x80}, '\x01'),               // high bit: a zero byte before it
      inteiro({0xff}, '\xff'),
      inteiro({0x00, 0x7f}, '\x01'),         // one leading zero dropped
      inteiro({0x00, 0x80}, '\x01'),         // dropped, and one put back before the high bit
      inteiro({0x00, 0x00, 0x00, 0x01}, '\x00'),
      QByteArray(31, '\0') + '\x01',          // one byte left
      QByteArray(31, '\0') + '\x80',
      QByteArray(32, '\0'),                   // zero
  };
  for (const QByteArray& r : casos)
    for (const QByteArray& s : casos) {
      const QByteArray rs = r + s;
      EXPECT_EQ(PIXAssinaturaEcdsaDer(rs).toHex(), openssl(rs).toHex()) << rs.toHex().constData();
    }
  EXPECT_TRUE(PIXAssinaturaEcdsaDer(QByteArray(63, '\x01')).isEmpty());
  EXPECT_TRUE(PIXAssinaturaEcdsaDer(QByteArray(65, '\x01')).isEmpty());
}

} // namespace

} // namespace test_rotinas
