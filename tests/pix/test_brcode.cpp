#include "pix/KitPIXBRCode.h"

#include "platform/report/bvQrCode.h"

#include "support/bvTestDb.h"
#include "support/bvTestPrint.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

namespace test_brcode {

using namespace kit::pix;

namespace {

const QString kExemplo = QStringLiteral(
    "00020126580014br.gov.bcb.pix0136123e4567-e89b-12d3-a456-426614174000520400005303986540510.505802BR"
    "5904LOJA6008CURITIBA62070503***6304D6A0");

void PreencheExemplo(TKitPIXQRCodeEstatico& qr)
{
  qr.Clear();
  qr.SetMerchantName("LOJA");
  qr.SetMerchantCity("CURITIBA");
  qr.SetPostalCode("");
  qr.SetPixKey("123e4567-e89b-12d3-a456-426614174000");
  qr.SetTransactionAmount(Currency(10.5));
  qr.SetAdditionalInfo("");
  qr.SetTxId("");
}

// Expects the call to raise EKitPixException with exactly this message.
template <class F>
void EsperaErro(F&& f, const QString& mensagem)
{
  try {
    f();
    ADD_FAILURE() << "no exception, expected: " << mensagem.toStdString();
  } catch (const EKitPixException& e) {
    EXPECT_EQ(e.Message(), mensagem);
  }
}

TEST(BRCode, ExemploEstaticoByteAByte)
{
  TKitPIXQRCodeEstatico qr;
  PreencheExemplo(qr);
  EXPECT_EQ(qr.AsString(), kExemplo);
  EXPECT_EQ(qr.AsString(), kExemplo); // a second build gives the same text
  EXPECT_EQ(qr.CRC16(), "D6A0");
}

TEST(BRCode, LeituraDevolveOsCamposEConfereOCrc)
{
  TKitPIXQRCodeEstatico qr;
  qr.SetAsString(kExemplo);
  EXPECT_EQ(qr.PayloadFormatIndicator(), 1);
  EXPECT_EQ(qr.MerchantName(), "LOJA");
  EXPECT_EQ(qr.MerchantCity(), "CURITIBA");
  EXPECT_EQ(qr.PixKey(), "123e4567-e89b-12d3-a456-426614174000");
  EXPECT_EQ(qr.PixKeyType(), TKitPIXTipoChave::tchAleatoria);
  EXPECT_EQ(qr.TransactionAmount().Raw(), 105000);
  EXPECT_EQ(qr.TransactionCurrency(), 986);
  EXPECT_EQ(qr.CountryCode(), "BR");
  EXPECT_EQ(qr.TxId(), "***");
  EXPECT_EQ(qr.CRC16(), "D6A0");
  EXPECT_NO_THROW(qr.ValidateCRC());
  EXPECT_EQ(qr.AsString(), kExemplo);

  TKitPIXQRCodeEstatico errado;
  errado.SetAsString(kExemplo.left(kExemplo.size() - 4) + "D6A1");
  EsperaErro([&] { errado.ValidateCRC(); }, "CRC inválido");
  EXPECT_EQ(errado.CRC16(), "D6A0"); // the right CRC is left in place
  // The CRC held is compared trimmed.
  TKitPIXQRCodeEstatico comBranco;
  comBranco.SetAsString(kExemplo.left(kExemplo.size() - 8) + "6305 D6A0");
  EXPECT_NO_THROW(comBranco.ValidateCRC());

  // Objects out of ascending order fail the check even with their own CRC right.
  const QString fora = "0002015802BR" + kExemplo.mid(6, kExemplo.size() - 6 - 8).remove("5802BR") + "6304";
  TKitBRCode desordenado;
  desordenado.SetAsString(fora + PIXCRC16(fora));
  EsperaErro([&] { desordenado.ValidateCRC(); }, "CRC inválido");
  desordenado.IgnoreErrors = true;
  EXPECT_NO_THROW(desordenado.ValidateCRC());
}

// The example codes of the Central Bank's BR Code manuals, and a provider's copy-and-paste code with accented
// name, city and text: the CRC is over the code's UTF-8 bytes, as a QR image carries them.
TEST(BRCode, CodigosPublicadosEAcentuadosConferemOCrcNosBytesUtf8)
{
  const struct {
    const char* nome;
    const char* codigo;
    const char* recebedor;
    const char* cidade;
  } casos[] = {
      {"static, random key",
       "00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR5913Fulano de "
       "Tal6008BRASILIA62070503***63041D3D",
       "Fulano de Tal", "BRASILIA"},
      {"dynamic, location",
       "00020101021226770014BR.GOV.BCB.PIX2555pix.example.com/qr/93598be0-1bd0-4997-8318-81776a1d8a99"
       "5204000053039865802BR5907EMPRESA6009SAO PAULO62070503***6304EEAB",
       "EMPRESA", "SAO PAULO"},
      {"accented name, city and text",
       "00020126750014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400000213Pão de queijo5204000053039865404"
       "7.505802BR5916Padaria São João6009São Paulo62070503***6304C590",
       "Padaria São João", "São Paulo"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const QString codigo = QString::fromUtf8(c.codigo);
    TKitBRCode qr;
    qr.SetAsString(codigo);
    EXPECT_EQ(qr.MerchantName(), QString::fromUtf8(c.recebedor));
    EXPECT_EQ(qr.MerchantCity(), QString::fromUtf8(c.cidade));
    EXPECT_NO_THROW(qr.ValidateCRC());
    EXPECT_EQ(qr.GetValueID(63), codigo.right(4));
    EXPECT_EQ(PIXCRC16(codigo.left(codigo.size() - 4)), codigo.right(4));
  }
  TKitBRCode acentuado;
  acentuado.SetAsString(QString::fromUtf8(casos[2].codigo));
  EXPECT_EQ(acentuado.AdditionalInfo(), QString::fromUtf8("Pão de queijo"));
  EXPECT_EQ(acentuado.TransactionAmount().Raw(), 75000);
  // The same code with the CRC of its Windows-1252 bytes is refused.
  TKitBRCode latino;
  latino.SetAsString(QString::fromUtf8(casos[2].codigo).chopped(4) + "A802");
  EsperaErro([&] { latino.ValidateCRC(); }, "CRC inválido");
}

TEST(BRCode, TextosInvalidosNaLeitura)
{
  for (const char* texto : {"000201260", "0000", "00AB01", "AB0201"}) {
    TKitBRCode qr;
    EsperaErro([&] { qr.SetAsString(texto); }, "String EMV inválida");
  }
  // A failed read leaves the defaults and what was read before the failure.
  TKitBRCode parcial;
  parcial.SetMerchantName("LOJA");
  EsperaErro([&] { parcial.SetAsString("5802XX59"); }, "String EMV inválida");
  EXPECT_EQ(parcial.GetValueID(58), "XX");
  EXPECT_EQ(parcial.GetValueID(0), "01");
  EXPECT_EQ(parcial.GetValueID(59), "") << "the object written before the read is gone";

  TKitBRCode curto;
  curto.SetAsString("0");
  EXPECT_EQ(curto.GetValueID(0), "01");
  EXPECT_EQ(curto.GetValueID(52), "0000");
  EXPECT_EQ(curto.GetValueID(53), "986");
  EXPECT_EQ(curto.GetValueID(58), "BR");
  EXPECT_TRUE(curto.AdditionalDataField.IsEmpty());
  EXPECT_TRUE(curto.MerchantAccountInformation.IsEmpty());

  TKitTLV tlv;
  tlv.SetAsString("0504abcd");
  EXPECT_EQ(tlv.T, 5);
  EXPECT_EQ(tlv.AsString(), "0504abcd");
  TKitTLV copia;
  copia.Assign(tlv);
  EXPECT_EQ(copia.AsString(), "0504abcd");
  copia.SetV(QString(120, 'x'));
  EXPECT_EQ(copia.V(), QString(99, 'x')) << "its first 99 characters";
  EXPECT_EQ(copia.L(), 99);
  copia.Clear();
  EXPECT_EQ(copia.AsString(), "0000");
  for (const char* texto : {"0505abcd", "x504abcd", "05"}) {
    SCOPED_TRACE(texto);
    EsperaErro([&] { tlv.SetAsString(texto); }, "String TLV inválida");
    EXPECT_EQ(tlv.T, 0);
    EXPECT_EQ(tlv.V(), "");
  }
}

// Every character from 192 to 255 to its plain letter or sign; 128 to 191 and every control character,
// backspace and line breaks too, to a blank (a line break would split the copy-and-paste text); the length
// never changes.
TEST(BRCode, AcentosRemovidosCaractereACaractere)
{
  QString acentuados;
  for (char16_t u = 192; u <= 255; ++u) acentuados += QChar(u);
  EXPECT_EQ(RemoveAcentosBRCode(acentuados),
            QStringLiteral("AAAAAAACEEEEIIIIDNOOOOOx0UUUUYbBaaaaaaaceeeeiiiionooooo/0uuuuyby"));
  EXPECT_EQ(RemoveAcentosBRCode(QString::fromUtf8("a\u00A3b\u00BFc\u20ACd\te\x7F")), QStringLiteral("a b c d e "));
  EXPECT_EQ(RemoveAcentosBRCode(QStringLiteral(" ~!Az09")), QStringLiteral(" ~!Az09"));
  EXPECT_EQ(RemoveAcentosBRCode(QStringLiteral("a\bb\nc\rd")), QStringLiteral("a b c d"));
}

TEST(BRCode, NomeECidadeLongosSaoCortadosEOCodigoContinuaValido)
{
  TKitPIXQRCodeEstatico qr;
  PreencheExemplo(qr);
  const QString nome = QString::fromUtf8("   Padaria São João da Praça ãõ Comércio LTDA   ");
  qr.SetMerchantName(nome);
  qr.SetMerchantCity(QString::fromUtf8("  São José dos Pinhais do Paraná "));
  qr.SetPostalCode("83005-000");
  EXPECT_EQ(qr.MerchantName(), "Padaria Sao Joao da Praca");
  EXPECT_EQ(qr.MerchantCity(), "Sao Jose dos Pi");
  EXPECT_EQ(qr.PostalCode(), "83005000");

  // Control characters and symbols outside the code page never reach the code.
  qr.SetMerchantName(QString::fromUtf8("Loja\nUm ✓ «Dois»"));
  EXPECT_EQ(qr.MerchantName(), "Loja Um ?  Dois ");

  const QString texto = qr.AsString();
  TKitPIXQRCodeEstatico lido;
  lido.SetAsString(texto);
  EXPECT_NO_THROW(lido.ValidateCRC());
  EXPECT_EQ(lido.MerchantCity(), "Sao Jose dos Pi");
  EXPECT_EQ(lido.PostalCode(), "83005000");
  EXPECT_EQ(lido.AsString(), texto);
}

TEST(BRCode, RegrasDosCampos)
{
  TKitPIXQRCodeEstatico qr;
  PreencheExemplo(qr);
  qr.SetTransactionAmount(Currency());
  EXPECT_FALSE(qr.AsString().contains("5405"));
  EXPECT_EQ(qr.GetValueID(54), "");
  qr.SetTransactionAmount(Currency(-3));
  EXPECT_EQ(qr.GetValueID(54), "");
  qr.SetTransactionAmount(Currency::FromRaw(40)); // 0.004 rounds to no cent
  EXPECT_EQ(qr.GetValueID(54), "");
  qr.SetTransactionAmount(Currency(1234.5));
  EXPECT_TRUE(qr.AsString().contains("54071234.50"));

  for (int mcc : {99, 10000, -1}) {
    qr.IgnoreErrors = true;
    EsperaErro([&] { qr.SetMerchantCategoryCode(mcc); }, "MCC fora da Faixa, 0100-9999");
    EXPECT_EQ(qr.GetValueID(52), "0000") << "a refused value leaves the stored one";
  }
  qr.IgnoreErrors = false;
  qr.SetMerchantCategoryCode(9999);
  EXPECT_TRUE(qr.AsString().contains("52049999"));
  qr.SetMerchantCategoryCode(100);
  EXPECT_TRUE(qr.AsString().contains("52040100"));

  qr.SetCountryCode("br");
  EXPECT_EQ(qr.CountryCode(), "BR");
  qr.SetCountryCode("");
  EXPECT_EQ(qr.CountryCode(), "  ");
  EXPECT_FALSE(qr.AsString().contains("5802"));

  qr.SetURL("https://pix.exemplo.com/qr/v2/abc");
  EXPECT_EQ(qr.URL(), "pix.exemplo.com/qr/v2/abc");
  qr.SetURL("HTTPS://pix.exemplo.com");
  EXPECT_EQ(qr.URL(), "pix.exemplo.com") << "the scheme in any case";
  qr.SetURL("Https://pix.exemplo.com/q");
  EXPECT_EQ(qr.URL(), "pix.exemplo.com/q");
  qr.SetURL(" http://pix.exemplo.com/q ");
  EXPECT_EQ(qr.URL(), "http://pix.exemplo.com/q") << "no other scheme is touched";
  qr.SetURL("");

  qr.Setpss(1234);
  EXPECT_EQ(qr.MerchantAccountInformation.GetValueID(3), "00001234");
  EsperaErro([&] { qr.Setpss(100000000); }, "Código ISPB fora da Faixa, 0-99999999");
  EXPECT_EQ(qr.MerchantAccountInformation.GetValueID(3), "00001234") << "unchanged after the refusal";
  qr.Setpss(0);
  EXPECT_EQ(qr.MerchantAccountInformation.GetValueID(3), "");
  qr.Setpss(1234);
  qr.Setpss(-1);
  EXPECT_EQ(qr.MerchantAccountInformation.GetValueID(3), "") << "less than 0 removes it too";

  // The refusal names the key as it was given, blanks included.
  EsperaErro([&] { qr.SetPixKey(" chave qualquer "); }, "Chave Inválida:  chave qualquer ");
  EXPECT_EQ(qr.PixKey(), "123e4567-e89b-12d3-a456-426614174000"); // unchanged after the refusal

  EsperaErro([&] { qr.SetTxId(QString(26, 'A')); }, "Chave TxId excede 25 Caracteres");
  EsperaErro([&] { qr.SetTxId("abc-1"); }, "Caracteres inválidos no TxId");
  EXPECT_EQ(qr.TxId(), "***") << "unchanged after the refusals";
  qr.SetTxId(" Pedido42 ");
  EXPECT_EQ(qr.TxId(), "Pedido42");

  EXPECT_NO_THROW(qr.SetValueID(70, QString(99, 'x')));
  EsperaErro([&] { qr.SetValueID(70, QString(100, 'x')); }, "O tamanho máximo para conteúdo EMV é 99");
  EXPECT_EQ(qr.GetValueID(70), QString(99, 'x'));
  EsperaErro([&] { qr.SetValueID(100, "x"); }, "O ID máximo para EMV é 99");
}

// The card object, the two other templates under their GUI and the currency's three digits, each in its
// place of the ascending order; a copy made by Assign builds the same text.
TEST(BRCode, CartoesOutrosModelosEMoeda)
{
  TKitPIXQRCodeEstatico qr;
  PreencheExemplo(qr);
  qr.SetMerchantAccountInformationCards(" 234567890123456789");
  qr.MerchantAccountOtherInformation.SetValueID(1, "abc");
  qr.SetArbitraryInformation("  info  ");
  qr.SetTransactionCurrency(76);
  const QString corpo = QStringLiteral(
      "000201"
      "14132345678901234" // its first 14 characters as stored, trimmed as every value is written
      "26580014br.gov.bcb.pix0136123e4567-e89b-12d3-a456-426614174000"
      "27230012br.com.other0103abc"
      "52040000"
      "5303076"
      "540510.50"
      "5802BR"
      "5904LOJA"
      "6008CURITIBA"
      "62070503***"
      "80240012br.com.other0104info"
      "6304");
  const QString texto = qr.AsString();
  EXPECT_EQ(texto, corpo + PIXCRC16(corpo));
  EXPECT_EQ(qr.MerchantAccountInformationCards(), QStringLiteral(" 2345678901234"));
  EXPECT_EQ(qr.TransactionCurrency(), 76);
  EXPECT_EQ(qr.ArbitraryInformation(), "info");

  TKitPIXQRCodeEstatico copia;
  copia.IgnoreErrors = false;
  qr.IgnoreErrors = true;
  copia.Assign(qr);
  EXPECT_TRUE(copia.IgnoreErrors);
  EXPECT_EQ(copia.AsString(), texto);
  EXPECT_EQ(copia.MerchantAccountOtherInformation.GetValueID(1), "abc");

  TKitPIXQRCodeEstatico lido;
  lido.SetAsString(texto);
  EXPECT_EQ(lido.MerchantAccountInformationCards(), QStringLiteral("2345678901234"));
  EXPECT_EQ(lido.UnreservedTemplates.GetValueID(0), "br.com.other");
  EXPECT_EQ(lido.MerchantAccountOtherInformation.GetValueID(1), "abc");
  EXPECT_NO_THROW(lido.ValidateCRC());

  // Clear empties the four templates as well, then puts the defaults back.
  qr.Clear();
  EXPECT_TRUE(qr.MerchantAccountInformation.IsEmpty());
  EXPECT_TRUE(qr.MerchantAccountOtherInformation.IsEmpty());
  EXPECT_TRUE(qr.UnreservedTemplates.IsEmpty());
  EXPECT_EQ(qr.AdditionalDataField.AsString(), "0503***");
  EXPECT_EQ(qr.GetValueID(14), "");
}

TEST(BRCode, ObrigatoriosEModeloMuitoLongo)
{
  TKitPIXQRCodeEstatico semChave;
  semChave.SetMerchantName("LOJA");
  semChave.SetMerchantCity("CURITIBA");
  EsperaErro([&] { semChave.AsString(); }, "Campo obrigatório, não informado: PixKey");
  semChave.IgnoreErrors = true;
  EXPECT_FALSE(semChave.AsString().contains("0014br.gov.bcb.pix"));

  TKitPIXQRCodeEstatico semNome;
  semNome.SetPixKey("52998224725");
  EsperaErro([&] { semNome.AsString(); }, "Campo obrigatório, não informado: MerchantName");
  TKitPIXQRCodeEstatico semCidade;
  semCidade.SetPixKey("52998224725");
  semCidade.SetMerchantName("LOJA");
  EsperaErro([&] { semCidade.AsString(); }, "Campo obrigatório, não informado: MerchantCity");
  semCidade.SetMerchantCity("CURITIBA");
  semCidade.SetValueID(52, QString());
  EsperaErro([&] { semCidade.AsString(); }, "Campo obrigatório, não informado: MerchantCategoryCode");

  TKitPIXQRCodeEstatico longo;
  PreencheExemplo(longo);
  longo.SetAdditionalInfo(QString(60, 'i'));
  const QString texto = longo.AsString();
  const QString t26 = longo.GetValueID(26);
  EXPECT_EQ(t26.size(), 99);
  EXPECT_EQ(longo.AdditionalInfo(), QString(99 - 18 - 40 - 4, 'i'));
  TKitPIXQRCodeEstatico lido;
  lido.SetAsString(texto);
  EXPECT_NO_THROW(lido.ValidateCRC());

  longo.SetURL(QString(60, 'u'));
  EsperaErro([&] { longo.AsString(); }, "O tamanho máximo para conteúdo EMV é 99");
}

// The cut of the additional information ends trimmed, and when the excess takes it whole the object goes and
// the rest of the template fits.
TEST(BRCode, CorteDaInformacaoAdicionalAparadaOuRemovida)
{
  const struct {
    int url;
    QString info, gravado;
    int tamanho26;
  } casos[] = {
      {0, QString(36, 'i') + " jj", QString(36, 'i'), 98}, // cut to 36 i and a blank, the blank trimmed
      {33, "abc", "", 95},
      {37, QString(10, 'i'), "", 99},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.url);
    TKitPIXQRCodeEstatico qr;
    PreencheExemplo(qr);
    if (c.url > 0) qr.SetURL(QString(c.url, 'u'));
    qr.SetAdditionalInfo(c.info);
    const QString texto = qr.AsString();
    EXPECT_EQ(qr.AdditionalInfo(), c.gravado);
    EXPECT_EQ(qr.GetValueID(26).size(), c.tamanho26);
    TKitPIXQRCodeEstatico lido;
    lido.SetAsString(texto);
    EXPECT_EQ(lido.AdditionalInfo(), c.gravado);
  }
}

TEST(BRCode, Crc16PreenchidoOuCortadoAQuatro)
{
  const struct {
    const char *dado, *gravado;
  } casos[] = {{"D6A", "0D6A"}, {"7", "0007"}, {"D6A0", "D6A0"}, {"D6A0FF", "D6A0"}};
  TKitBRCode qr;
  for (const auto& c : casos) {
    qr.SetCRC16(c.dado);
    EXPECT_EQ(qr.CRC16(), c.gravado) << c.dado;
  }
}

// The required objects are checked in their fixed order, the first one missing naming itself; with
// IgnoreErrors every reportable refusal lets the value be stored all the same.
TEST(BRCode, ObrigatoriosNaOrdemERecusasIgnoradas)
{
  const struct {
    int id;
    const char* nome;
  } ordem[] = {{0, "PayloadFormatIndicator"}, {52, "MerchantCategoryCode"}, {53, "TransactionCurrency"},
               {58, "CountryCode"},            {59, "MerchantName"},         {60, "MerchantCity"}};
  for (size_t i = 0; i < std::size(ordem); ++i) {
    SCOPED_TRACE(ordem[i].nome);
    TKitPIXQRCodeEstatico qr;
    PreencheExemplo(qr);
    for (size_t j = i; j < std::size(ordem); ++j) // this one and every later one missing
      qr.SetValueID(ordem[j].id, ordem[j].id == 0 || ordem[j].id == 53 ? QStringLiteral("00") : QString());
    EsperaErro([&] { qr.AsString(); }, QStringLiteral("Campo obrigatório, não informado: %1").arg(ordem[i].nome));
  }

  TKitPIXQRCodeEstatico qr;
  PreencheExemplo(qr);
  qr.IgnoreErrors = true;
  qr.SetPixKey(" chave qualquer ");
  EXPECT_EQ(qr.PixKey(), "chave qualquer");
  qr.Setpss(123456789);
  EXPECT_EQ(qr.MerchantAccountInformation.GetValueID(3), "12345678") << "its first eight digits";
  qr.SetTxId("abc-1");
  EXPECT_EQ(qr.TxId(), "abc-1");
  qr.SetMerchantName("");
  EXPECT_NO_THROW(qr.AsString());
  TKitPIXQRCodeDinamico din;
  din.IgnoreErrors = true;
  din.SetTxId("curto");
  EXPECT_EQ(din.TxId(), "curto");
}

// A read keeps the last value of an ID given twice, a value cut short by the end of the text, and the
// defaults of the objects the text lacks.
TEST(BRCode, LeituraRepetidosCurtosEAusentes)
{
  TKitBRCode qr;
  qr.SetAsString("5904LOJA5905OUTRA6010CURI");
  EXPECT_EQ(qr.MerchantName(), "OUTRA");
  EXPECT_EQ(qr.MerchantCity(), "CURI");
  EXPECT_EQ(qr.GetValueID(52), "0000");
  EXPECT_EQ(qr.TxId(), "");
  EXPECT_TRUE(qr.AdditionalDataField.IsEmpty());
}

TEST(BRCode, Dinamico)
{
  TKitPIXQRCodeDinamico qr;
  qr.SetMerchantName("LOJA");
  qr.SetMerchantCity("CURITIBA");
  EsperaErro([&] { qr.AsString(); }, "Campo obrigatório, não informado: URL");
  qr.SetURL("https://qr.psp.com.br/v2/cobv/9d36b84f");
  EsperaErro([&] { qr.SetTxId(QString(25, 'a')); }, "Chave TxId inferior a 26 Caracteres");
  EsperaErro([&] { qr.SetTxId(QString(36, 'a')); }, "Chave TxId excede 35 Caracteres");
  EsperaErro([&] { qr.SetTxId(QString(26, 'a') + "-"); }, "Caracteres inválidos no TxId");
  qr.SetTxId(QString(35, 'b'));
  EXPECT_EQ(qr.TxId(), QString(35, 'b'));
  qr.SetTxId(QString(26, 'a'));
  const QString texto = qr.AsString();
  EXPECT_TRUE(texto.startsWith("000201010212")) << texto.toStdString();
  EXPECT_TRUE(texto.contains("2530qr.psp.com.br/v2/cobv/9d36b84f")) << texto.toStdString();
  qr.SetTxId("***");
  EXPECT_EQ(qr.TxId(), "***");
  // A point of initiation of 0 is none: the object is left out, never written as 00.
  qr.SetPointOfInformationMethod(0);
  EXPECT_EQ(qr.PointOfInformationMethod(), 0);
  EXPECT_TRUE(qr.AsString().startsWith("00020126")) << qr.AsString().toStdString();
  EsperaErro([&] { qr.GetValueID(100); }, "O ID máximo para EMV é 99");
}

TEST(BRCode, ImagemQrLidaPeloZbarimg)
{
  TKitPIXQRCodeEstatico qr;
  PreencheExemplo(qr);
  const QString texto = qr.AsString();
  const QString arquivo = QDir(bvtest::TempDir()).filePath("brcode.png");
  ASSERT_TRUE(bv::report::ImagemQr(texto, 6).save(arquivo));

  QProcess zbar;
  zbar.start("zbarimg", {"--raw", "-q", arquivo});
  ASSERT_TRUE(zbar.waitForStarted(10000)) << "zbarimg is needed (zbar-tools)";
  ASSERT_TRUE(zbar.waitForFinished(30000));
  ASSERT_EQ(zbar.exitCode(), 0) << zbar.readAllStandardError().constData();
  QByteArray lido = zbar.readAllStandardOutput();
  ASSERT_TRUE(lido.endsWith('\n'));
  lido.chop(1);
  EXPECT_FALSE(lido.startsWith("\xEF\xBB\xBF"));
  EXPECT_EQ(lido, texto.toUtf8());
}

// The additional information loses its accents as the name and the city do: the code carries only
// printable ASCII and a reader gives back the same text and the same code.
TEST(BRCode, AdditionalInfoWithAccentsReadsBackToTheSameCode)
{
  const struct {
    QString escrito, gravado;
  } casos[] = {
      {QStringLiteral("Pagamento à vista"), QStringLiteral("Pagamento a vista")},
      {QStringLiteral("Ação Nº 5 – café"), QStringLiteral("Acao N  5   cafe")},
      {QStringLiteral("  ÀÉÎÕÜ çñ  "), QStringLiteral("AEIOU cn")},
      {QStringLiteral("Pão de queijo\n"), QStringLiteral("Pao de queijo")},
      {QStringLiteral("Termina em acento ´"), QStringLiteral("Termina em acento")},
      {QString(70, QChar(0xE3)), QString(99 - 18 - 40 - 4, 'a')}, // cut to what the template holds
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.escrito.toStdString());
    TKitPIXQRCodeEstatico qr;
    PreencheExemplo(qr);
    qr.SetAdditionalInfo(c.escrito);
    const QString texto = qr.AsString();
    EXPECT_EQ(qr.AdditionalInfo(), c.gravado);
    for (QChar ch : texto)
      EXPECT_TRUE(ch.unicode() >= 32 && ch.unicode() <= 126) << texto.toStdString();
    TKitPIXQRCodeEstatico lido;
    lido.SetAsString(texto);
    EXPECT_NO_THROW(lido.ValidateCRC());
    EXPECT_EQ(lido.AdditionalInfo(), c.gravado);
    EXPECT_EQ(lido.AsString(), texto);
  }
}

} // namespace

} // namespace test_brcode
