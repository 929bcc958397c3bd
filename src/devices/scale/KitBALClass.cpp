/*
 * Asks a scale for its weight with ENQ, reads the reply and turns it into a number, using negative
 * values as status codes. LeSerial stores both reply and weight, and the reading methods return
 * that stored weight. Replies are parsed by cutting out the configured field, trying it as a
 * number and then as a status letter. Code -1 makes the repeating read ask again, -2 stands for a
 * negative weight, -10 for too many digits and -9 for a failed read.
 */
#include "devices/scale/KitBALClass.h"

#include "devices/scale/KitBAL.h"
#include "platform/rtl/BrFormat.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

namespace kit {

namespace {

QString Traduzido(const QString& s)
{
  QString r;
  for (QChar c : s) {
    if (c.unicode() < 32)
      r += NomeControle(c.unicode());
    else
      r += c;
  }
  return r;
}

} // namespace

TKitBALClass::TKitBALClass(TKitBAL* AOwner) : fpOwner(AOwner)
{
  if (!AOwner) throw EKitDeviceException(QStringLiteral("Essa Classe deve ser instanciada por TKitBAL"));
  fpDevice = &AOwner->Device();
  // Every new driver does this to the shared device, so it also happens at each change of model.
  fpDevice->SetDefaultValues();
}

QString TKitBALClass::Hora()
{
  return QTime::currentTime().toString(QStringLiteral("hh:mm:ss:zzz"));
}

void TKitBALClass::GravaLog(const QString& AString, bool Traduz, bool AdicionaTempo)
{
  const QString linha = Traduz ? Traduzido(AString) : AString;
  bool tratado = false;
  if (OnGravarLog) OnGravarLog(linha, tratado);
  // The handler sees the line first, without the time stamp, and can keep it out of the file by
  // setting tratado.
  if (tratado || ArqLOG.isEmpty()) return;
  QFile f(ArqLOG);
  if (!f.open(QIODevice::Append)) return; // log errors are ignored
  QString texto = linha;
  if (AdicionaTempo)
    texto = QStringLiteral("-- ") + QDateTime::currentDateTime().toString(QStringLiteral("dd/MM hh:mm:ss:zzz")) +
            QStringLiteral(" - ") + texto;
  f.write(texto.toLatin1() + "\r\n");
}

void TKitBALClass::Ativar()
{
  if (fAtivo) return;
  const QString traco(80, '-');
  GravaLog(QStringLiteral("\r\n") + traco + QStringLiteral("\r\nATIVAR - ") +
               QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy hh:mm:ss:zzz")) +
               QStringLiteral(" - Modelo: ") + fpModeloStr + QStringLiteral(" - Porta: ") + fpDevice->Porta() +
               QStringLiteral("         Device: ") + fpDevice->DeviceToString() + QStringLiteral("\r\n") + traco +
               QStringLiteral("\r\n"),
           false, true);
  // With no port configured the driver still becomes active. If opening throws, fAtivo stays
  // false.
  if (!fpDevice->Porta().isEmpty()) fpDevice->Ativar();
  fAtivo = true;
  fpUltimaResposta.clear();
  fpUltimoPesoLido = 0;
}

void TKitBALClass::Desativar()
{
  if (!fpDevice->Porta().isEmpty()) fpDevice->Desativar();
  fAtivo = false;
}

void TKitBALClass::SolicitarPeso()
{
  GravaLog(QStringLiteral(" - ") + Hora() + QStringLiteral(" TX -> ") + QChar(0x05));
  // Must come before the request, so that leftovers are not taken for the answer and the answer
  // itself is not discarded.
  fpDevice->Limpar();
  fpDevice->EnviaString(QByteArray(1, '\x05'));
}

void TKitBALClass::LeSerial(int MillisecTimeOut)
{
  fpUltimoPesoLido = 0;
  fpUltimaResposta.clear();
  try {
    fpUltimaResposta = fpDevice->LeString(MillisecTimeOut);
    GravaLog(QStringLiteral(" - ") + Hora() + QStringLiteral(" RX <- ") + QString::fromLatin1(fpUltimaResposta));
    fpUltimoPesoLido = InterpretarRepostaPeso(fpUltimaResposta);
  } catch (const std::exception&) {
    // A time-out, port error or parsing error ends here as -9 and does not reach the caller as an
    // exception.
    fpUltimoPesoLido = -9;
  }
  GravaLog(QStringLiteral("              UltimoPesoLido: ") + bv::FloatToStr(fpUltimoPesoLido) +
           QStringLiteral(" - Resposta: ") + QString::fromLatin1(fpUltimaResposta));
}

double TKitBALClass::LePeso(int MillisecTimeOut)
{
  if (fpModeloStr == QLatin1String("Generica")) return RepetirLeitura(MillisecTimeOut, true);
  SolicitarPeso();
  // Gives the scale time to answer before the read begins.
  QThread::msleep(200);
  LeSerial(MillisecTimeOut);
  return fpUltimoPesoLido;
}

double TKitBALClass::RepetirLeitura(int MillisecTimeOut, bool Reenviar)
{
  double resultado = -1;
  if (MillisecTimeOut <= 0) return resultado;
  const QDeadlineTimer prazo(MillisecTimeOut);
  // Any result but -1 ends the loop, including 0 and the -9 of a failed read.
  while (resultado == -1 && !prazo.hasExpired()) {
    if (Reenviar) {
      SolicitarPeso();
      QThread::msleep(200);
    }
    int leitura = int(prazo.remainingTime());
    // Each read gets at least 1000 ms, so the total can exceed the request: with 300 ms, about 100
    // remain after the pause and the read may still take 1000.
    if (leitura <= 1000) leitura = 1000;
    LeSerial(leitura);
    resultado = fpUltimoPesoLido;
  }
  return resultado;
}

bool TKitBALClass::NumeroDecimal(const QString& texto)
{
  // Digits are required on both sides of the separator: "12,5" and "007" pass, ".5" and "5." do
  // not.
  static const QRegularExpression forma(QStringLiteral("^[0-9]+([.,][0-9]+)?$"));
  return forma.match(texto).hasMatch();
}

// The digits of a number without its leading zeros and its decimal point.
int TKitBALClass::Significativos(const QString& numero)
{
  int n = 0;
  // Zeros count once another digit has been seen: "0.050" has 2 and "00120" has 3.
  for (QChar c : numero)
    if (c.isDigit() && (n > 0 || c != u'0')) ++n;
  return n;
}

// Returns false, with peso untouched, when the field is not a number. True also covers the status
// codes -2 and -10, so callers must check the sign of peso.
bool TKitBALClass::ConverteNumero(const QString& campo, double& peso, int Divisor, int Digitos)
{
  QString t = campo.trimmed();
  const bool negativo = t.startsWith(u'-');
  if (negativo || t.startsWith(u'+')) t.remove(0, 1);
  if (!NumeroDecimal(t)) return false;
  t.replace(',', '.');
  if (negativo) {
    peso = -2;
  } else if (Significativos(t) > Digitos) {
    peso = -10;
  } else if (t.contains('.')) {
    // A written decimal point is taken as it stands and Divisor applies to whole numbers only:
    // with 1000, both "1.250" and "1250" give 1.25.
    peso = t.toDouble();
  } else {
    bool ok = false;
    const int32_t gramas = t.toInt(&ok);
    if (!ok) return false; // beyond a 32-bit whole number
    peso = gramas / double(Divisor);
  }
  return true;
}

// Uses the same codes as the numeric path and looks at the first letter only; an empty or unknown
// field counts as 0.
double TKitBALClass::StatusLetra(const QString& campo)
{
  if (campo.isEmpty()) return 0;
  switch (campo.at(0).unicode()) {
  case 'I': return -1;
  case 'N': return -2;
  case 'S': return -10;
  default: return 0;
  }
}

double TKitBALClass::InterpretarRepostaPeso(const QByteArray& aResposta)
{
  if (aResposta.isEmpty() || (PosIni == 0 && PosFim == 0)) return 0;
  const QString resposta = QString::fromLatin1(aResposta);
  // PosIni counts from 1. With PosIni 3 and PosFim 5, "xx01250" gives the field "01250" and a
  // weight of 1.25.
  const int inicio = PosIni < 1 ? 1 : PosIni;
  // PosFim is the field's length: none or a negative one takes no character.
  const QString campo = PosFim > 0 ? resposta.mid(inicio - 1, PosFim).trimmed() : QString();
  double peso = 0;
  // The configured field holds as many digits as it is long.
  if (ConverteNumero(campo, peso, 1000, int(campo.size()))) return peso;
  return StatusLetra(campo);
}

bool TKitBALClass::EnviarPrecoKg(Currency, int)
{
  throw EKitDeviceException(QStringLiteral("Modelo %1 não possui essa funcionalidade").arg(fpModeloStr));
}

} // namespace kit
