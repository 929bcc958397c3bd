/*
 * Turns a scale's 13-digit label into a product code and a quantity, and reads the weight from the
 * station's scale. For a label, the check digit is verified first, then the store's settings
 * choose which positions hold the code and whether the rest is a weight or a price. A price is
 * divided by the product's unit price to get the quantity. Decoding reports failure by
 * EConvertError or by false, while the weight reading turns every failure into 0.
 */
#include "till/UPDV.h"

#include "frame/uFuncoesUteis.h"
#include "till/bvEstacao.h"
#include "till/uPDVInterno.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/Exceptions.h"

#include <QThread>

namespace {

using bv::pdv::Configuracao;

enum class Leiaute { ElginDTCodigo5, ElginDT, Preco, PrecoSeisDigitos, Padrao };

// The first setting that is on wins, so the order of the tests matters when a store has several
// on.
Leiaute LeiauteDaLoja()
{
  if (Configuracao("pdvcodbalancaelgindtcodigo5")) return Leiaute::ElginDTCodigo5;
  if (Configuracao("pdvcodbalancaelgindt")) return Leiaute::ElginDT;
  if (Configuracao("pdvcodbarrabalancapreco")) return Leiaute::Preco;
  if (Configuracao("pdvcodbarrabalancaseisdigitospreco")) return Leiaute::PrecoSeisDigitos;
  return Leiaute::Padrao;
}

// Characters de..ate (1-based, inclusive) of the label.
QString Trecho(const QString& c, int de, int ate)
{
  return c.mid(de - 1, ate - de + 1);
}

// Leading zeros are accepted ("00123" gives 123); an empty or non-numeric piece throws.
int64_t Inteiro(const QString& t)
{
  bool ok = false;
  const int64_t v = t.toLongLong(&ok);
  if (!ok) throw bv::EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(t));
  return v;
}

// Two pieces joined as a decimal number ("001" and "500" -> 1.5).
double Decimal(const QString& inteiro, const QString& fracao)
{
  // Checked before joining, so a sign, a blank or a separator inside a piece is refused instead of
  // changing the number.
  for (const QString& t : {inteiro, fracao})
    for (QChar ch : t)
      if (!ch.isDigit()) throw bv::EConvertError(QStringLiteral("'%1,%2' não é um valor numérico válido").arg(inteiro, fracao));
  return bv::StrToFloat(inteiro + ',' + fracao);
}

// Whether the 13 characters are digits whose last is the EAN-13 check digit of the first twelve.
bool DigitoEan13Confere(const QString& c)
{
  if (c.size() != 13) return false;
  int soma = 0;
  for (int i = 0; i < 13; ++i) {
    if (c[i] < u'0' || c[i] > u'9') return false;
    if (i < 12) soma += (c[i].unicode() - u'0') * (i % 2 ? 3 : 1);
  }
  // For 2001230015008 the weighted sum is 2 + 3 + 2 + 9 + 1 + 15 = 32, and 10 - 2 = 8 matches the
  // last digit. The outer % 10 turns a 10 into 0 when the sum ends in 0.
  return (10 - soma % 10) % 10 == c[12].unicode() - u'0';
}

} // namespace

// Looks only at the length and the first digit; whether the rest is numeric and the check digit
// right is left to DecodificaEtiquetaBalanca.
bool TPDV::EhEtiquetaBalanca(const QString& codigo)
{
  return codigo.size() == 13 && (codigo.startsWith('2') || codigo.startsWith('3')) &&
         !Configuracao("utilizacodbarraprodimportado");
}

// Both outputs start at zero. When a price label returns false, because the product is not in the
// list or has no positive price, codproduto is already filled and quantidade is still 0.
bool TPDV::DecodificaEtiquetaBalanca(const QString& codigo, int64_t& codproduto, double& quantidade)
{
  codproduto = 0;
  quantidade = 0;
  double preco = 0;
  // A misread label must not sell another weight: its fields are trusted only with a right check digit.
  if (!DigitoEan13Confere(codigo)) throw bv::EConvertError(QStringLiteral("Código de Barras Inválido!"));
  switch (LeiauteDaLoja()) {
  case Leiaute::ElginDTCodigo5:
    codproduto = Inteiro(Trecho(codigo, 2, 6));
    quantidade = Decimal(Trecho(codigo, 7, 9), Trecho(codigo, 10, 12));
    return true;
  case Leiaute::ElginDT:
    codproduto = Inteiro(Trecho(codigo, 2, 7));
    quantidade = Decimal(Trecho(codigo, 7, 9), Trecho(codigo, 10, 12));
    return true;
  // With 2001230015008, positions 2 to 7 give product 1230, and "01" with "500" gives 1.5.
  case Leiaute::Padrao:
    codproduto = Inteiro(Trecho(codigo, 2, 7));
    quantidade = Decimal(Trecho(codigo, 8, 9), Trecho(codigo, 10, 12));
    return true;
  case Leiaute::Preco:
    codproduto = Inteiro(Trecho(codigo, 2, 5));
    preco = Decimal(Trecho(codigo, 8, 10), Trecho(codigo, 11, 12));
    break;
  // The same 2001230015008 read here gives product 1230 and a price of 15.00 ("015" and "00"); at
  // a unit price of 10.00 the quantity is 1.5.
  case Leiaute::PrecoSeisDigitos:
    codproduto = Inteiro(Trecho(codigo, 2, 7));
    preco = Decimal(Trecho(codigo, 8, 10), Trecho(codigo, 11, 12));
    break;
  }
  // This is the sale screen's own query, so Locate moves its current record.
  bv::db::Query& lista = bv::pdv::Estacao().TelaVenda().ListaProduto;
  if (!lista.Active()) lista.Open();
  if (!lista.Locate(QStringLiteral("codproduto"), bv::Value(codproduto))) return false;
  const double precoProduto = lista.FieldByName("preco").AsFloat();
  if (precoProduto <= 0) return false;
  quantidade = bv::RoundABNT(preco / precoProduto, 3);
  return true;
}

// No exception leaves this method: callers get the weight, or 0 when there is none to use.
double TPDV::LePesoBalanca(int tentativa)
{
  try {
    bv::pdv::IEstacao& estacao = bv::pdv::Estacao();
    // A reference to the station's shared reading. It is zeroed first so an earlier weight cannot
    // pass for this one; the LePeso call below has to fill Peso, since nothing here assigns it
    // afterwards.
    bv::pdv::IEstacao::TLeituraBalanca leitura = estacao.LeituraBalanca();
    leitura.Liberado = false;
    leitura.Peso = 0;
    leitura.UltimoPeso = 0;
    const std::shared_ptr<IKitBAL> bal = estacao.Balanca();
    if (!bal) throw bv::Exception(QStringLiteral("Balança não configurada"));
    try {
      bal->LePeso(2000);
    } catch (const bv::Exception& e) {
      leitura.Liberado = false;
      FuncoesUteis::ExibeFalha(QStringLiteral("PDV.LePesoBalanca"), e, QString());
      return 0;
    }
    if (leitura.Peso > 0) {
      leitura.Liberado = true;
      return leitura.Peso;
    }
    leitura.Liberado = false;
    const auto mostra = [](const char* texto) {
      FuncoesUteis::ExibeMensagem(QString::fromUtf8(texto), bv::TAPressioneESC);
    };
    switch (int(bal->UltimoPesoLido())) {
    case 0: mostra("Peso Instável!\r\nTente Nova Leitura."); break;
    case -1:
      // Called with 1, it waits 1.2 seconds, blocking this thread, and reads once more as attempt
      // 2; a second -1 shows the message.
      if (tentativa < 2) {
        QThread::msleep(1200);
        return LePesoBalanca(tentativa + 1);
      }
      mostra("Peso Instável!\r\nTente Nova Leitura.");
      break;
    case -2: mostra("Peso Negativo!\r\nTente Nova Leitura."); break;
    case -9: mostra("Não Foi Possível Efetuar a Leitura do Peso\r\nVerifique a Balança e Tente Novamente."); break;
    case -10: mostra("Sobrepeso!"); break;
    default: break; // any other code (Toledo's -11 and -12 among them) is told nothing
    }
    return 0;
  } catch (...) {
    return 0;
  }
}
