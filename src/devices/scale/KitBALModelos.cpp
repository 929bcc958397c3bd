#include "devices/scale/KitBALModelos.h"

#include "platform/rtl/BrFormat.h"

#include <QRegularExpression>
#include <QThread>

namespace kit {

namespace {

constexpr char STX = 0x02, ETX = 0x03, ENQ = 0x05, ACK = 0x06, CR = 0x0D;

QString Texto(const QByteArray& b)
{
  return QString::fromLatin1(b);
}

// The character at a 1-based position, or 0 past the ends.
QChar Em(const QString& s, qsizetype pos)
{
  return pos >= 1 && pos <= s.size() ? s.at(pos - 1) : QChar(0);
}

// The first non-blank character's status: C -11, E -12, I -1, N -2, S -10, anything else 0.
double StatusToledo(const QString& campo)
{
  const QString t = campo.trimmed();
  if (t.isEmpty()) return 0;
  switch (t.at(0).unicode()) {
  case 'C': return -11;
  case 'E': return -12;
  case 'I': return -1;
  case 'N': return -2;
  case 'S': return -10;
  default: return 0;
  }
}

} // namespace

// --- Filizola -----------------------------------------------------------------------------------

TKitBALFilizola::TKitBALFilizola(TKitBAL* AOwner) : TKitBALClass(AOwner)
{
  fpModeloStr = QStringLiteral("Filizola");
}

double TKitBALFilizola::LePeso(int MillisecTimeOut)
{
  return RepetirLeitura(MillisecTimeOut, true);
}

double TKitBALFilizola::InterpretarRepostaPeso(const QByteArray& aResposta)
{
  const QString r = Texto(aResposta);
  const qsizetype stx = r.indexOf(QChar(STX));
  const qsizetype inicio = stx < 0 ? 0 : stx + 1;
  qsizetype fim = r.indexOf(QChar(ETX), inicio);
  if (fim < 0) fim = r.indexOf(QChar(CR), inicio);
  if (fim < 0) fim = r.size();
  const QString campo = r.mid(inicio, fim - inicio).trimmed();
  if (campo.isEmpty()) return 0;
  double peso = 0;
  if (campo.size() <= 10) {
    if (ConverteNumero(campo, peso)) return peso;
  } else {
    QString seis = campo.left(6);
    if (NumeroDecimal(seis)) return seis.replace(',', '.').toDouble() / 1000;
  }
  return StatusLetra(campo);
}

// --- Self-checkout ------------------------------------------------------------------------------

void TKitBALSelfCheckout::Comando(char letra, const char* nome)
{
  fpDevice->EnviaString(QByteArray(1, letra));
  GravaLog(QStringLiteral(" - ") + Hora() + ' ' + QLatin1String(nome));
}

void TKitBALSelfCheckout::AtivarTara() { Comando('T', "Ativar Tara"); }
void TKitBALSelfCheckout::DesativarTara() { Comando('T', "Desativar Tara"); }
void TKitBALSelfCheckout::ZerarDispositivo() { Comando('Z', "Zerar Dispositivo"); }
void TKitBALSelfCheckout::LigarDisplay() { Comando('L', "LigarDisplay"); }
void TKitBALSelfCheckout::DesligarDisplay() { Comando('L', "DesligarDisplay"); }

QString TKitBALSelfCheckout::NormalizarResposta(const QString& texto)
{
  QString t = texto.trimmed();
  if (t.isEmpty()) return t;
  t.replace(QLatin1String("+III,III"), QLatin1String("IIIII"));
  t.replace(QLatin1String("-III,III"), QLatin1String("NNNNN"));
  t.replace(QLatin1String("+SSS,SSS"), QLatin1String("SSSSS"));
  t.remove('+');
  return t;
}

// --- Toledo -------------------------------------------------------------------------------------

TKitBALToledo::TKitBALToledo(TKitBAL* AOwner) : TKitBALSelfCheckout(AOwner)
{
  fpModeloStr = QStringLiteral("Toledo");
}

void TKitBALToledo::LeSerial(int MillisecTimeOut)
{
  fpUltimoPesoLido = 0;
  fpUltimaResposta.clear();
  try {
    fpUltimaResposta = fpDevice->LeString(MillisecTimeOut);
    GravaLog(QStringLiteral(" - ") + Hora() + QStringLiteral(" RX <- ") + Texto(fpUltimaResposta));
    fpUltimoPesoLido = InterpretarRepostaPeso(fpUltimaResposta);
  } catch (const std::exception&) {
    fpUltimoPesoLido = -9;
  }
  GravaLog(QStringLiteral("              UltimoPesoLido: ") + bv::FloatToStr(fpUltimoPesoLido) +
           QStringLiteral(" - Resposta: ") + Texto(fpUltimaResposta) + QStringLiteral(" - Protocolo: ") +
           fpProtocolo);
}

double TKitBALToledo::InterpretarRepostaPeso(const QByteArray& aResposta)
{
  const QString r = Texto(aResposta);
  if (r.isEmpty()) return 0;
  const qsizetype A = r.lastIndexOf(QChar(STX)) + 1; // 1-based, 0 without STX
  const qsizetype etxDepois = A > 0 ? r.indexOf(QChar(ETX), A) : -1; // 0-based, after the last STX
  const qsizetype stx1 = r.indexOf(QChar(STX));                        // 0-based
  const qsizetype crDepois = stx1 >= 0 ? r.indexOf(QChar(CR), stx1 + 1) : -1;
  const qsizetype distCr = stx1 >= 0 ? (crDepois >= 0 ? crDepois : r.size()) - stx1 : -1;

  QString campo;
  bool trimCampo = true;
  if (r.mid(A, 2) == QLatin1String("02") && Em(r, A + 60) == QChar(ETX)) {
    campo = r.mid(A + 5, 6);
    const qsizetype fim = r.indexOf(QChar(ETX), A);
    fpUltimaResposta = aResposta.mid(A - 1, (fim < 0 ? r.size() : fim) - (A - 1));
    fpProtocolo = QStringLiteral("Protocolo Eth");
  } else if (Em(r, A + 21) == QChar(CR)) {
    campo = r.mid(A + 1, 6);
    if (Em(r, 9).unicode() & 8) fpDecimais = 100;
    fpProtocolo = QStringLiteral("Protocolo A");
  } else if (etxDepois >= 0) {
    campo = r.mid(A, etxDepois - A);
    fpProtocolo = QStringLiteral("Protocolo B");
  } else if ((r.startsWith(QChar(STX)) && Em(r, 17) == QChar(CR)) || distCr == 16) {
    const qsizetype cr = r.indexOf(QChar(CR), stx1);
    const QString quadro = r.mid(stx1, cr < 0 ? -1 : cr - stx1 + 1);
    if (Em(quadro, 2).unicode() & 8) fpDecimais = 100;
    campo = quadro.mid(4, 6);
    trimCampo = false;
    fpProtocolo = QStringLiteral("Protocolo P03");
  } else {
    const qsizetype cr = r.indexOf(QChar(CR), A);
    campo = r.mid(A, cr < 0 ? -1 : cr - A);
    campo.remove(QLatin1String("kg"));
    if (cr >= 0) fpProtocolo = QStringLiteral("Protocolo C");
  }
  if (trimCampo) campo = campo.trimmed();

  campo = NormalizarResposta(campo);
  if (campo.isEmpty()) return 0;
  double peso = 0;
  if (ConverteNumero(campo, peso, fpDecimais)) return peso;
  return StatusToledo(campo);
}

bool TKitBALToledo::EnviarPrecoKg(Currency aValor, int aMillisecTimeOut)
{
  // Hundredths, half away from zero.
  const int64_t raw = aValor.Raw();
  const int64_t centavos = raw >= 0 ? (raw + 50) / 100 : -((-raw + 50) / 100);
  QString digitos = QString::number(centavos).rightJustified(6, '0');
  digitos = digitos.left(6);
  const QByteArray quadro = QByteArray(1, STX) + digitos.toLatin1() + QByteArray(1, ETX);
  GravaLog(QStringLiteral(" - ") + Hora() + QStringLiteral(" TX -> ") + Texto(quadro));
  fpDevice->Limpar();
  fpDevice->EnviaString(quadro);
  QThread::msleep(200);
  const QByteArray resposta = fpDevice->LeString(aMillisecTimeOut);
  return resposta == QByteArray(1, ACK);
}

// --- Toledo 2090 --------------------------------------------------------------------------------

TKitBALToledo2090::TKitBALToledo2090(TKitBAL* AOwner) : TKitBALClass(AOwner)
{
  fpModeloStr = QStringLiteral("Toledo 2090");
}

void TKitBALToledo2090::SolicitarPeso()
{
  GravaLog(QStringLiteral(" - ") + Hora() + QStringLiteral(" TX -> ") + QChar(ENQ));
  fpDevice->EnviaString(QByteArray(1, ENQ));
}

double TKitBALToledo2090::InterpretarRepostaPeso(const QByteArray& aResposta)
{
  static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
  const QStringList linhas = Texto(aResposta).split(quebra);
  if (linhas.size() < 2) return -9;
  const QString l = linhas.at(1);
  const bool valida = (Em(l, 1) == QChar(STX) || Em(l, 2) == QChar(STX)) && (l.size() == 16 || l.size() == 17);
  if (!valida) return -9;
  const QString campo = l.mid(4, 7);
  if (campo.trimmed().isEmpty()) return -9;
  double peso = 0;
  if (!ConverteNumero(campo, peso, l.size() == 16 ? 1000 : 100, 7)) return -9;
  if (peso < 0) return peso; // a signed or oversized field
  const QChar estado = Em(l, 3).toLower();
  if (estado == 'r') return -peso;
  if (estado == 's') return -10;
  return peso;
}

// --- Toledo 2180 --------------------------------------------------------------------------------

TKitBALToledo2180::TKitBALToledo2180(TKitBAL* AOwner) : TKitBALClass(AOwner)
{
  fpModeloStr = QStringLiteral("Toledo 2180");
}

void TKitBALToledo2180::LeSerial(int MillisecTimeOut)
{
  fpUltimoPesoLido = 0;
  fpUltimaResposta.clear();
  try {
    double v[5] = {};
    for (double& x : v) {
      fpUltimaResposta = fpDevice->LeString(MillisecTimeOut, 0, QByteArray(1, CR));
      GravaLog(QStringLiteral(" - ") + Hora() + QStringLiteral(" RX <- ") + Texto(fpUltimaResposta));
      x = InterpretarRepostaPeso(fpUltimaResposta);
    }
    fpUltimoPesoLido = v[2] == v[3] && v[3] == v[4] ? v[4] : -1;
  } catch (const std::exception&) {
    fpUltimoPesoLido = -9;
  }
  GravaLog(QStringLiteral("              UltimoPesoLido: ") + bv::FloatToStr(fpUltimoPesoLido) +
           QStringLiteral(" - Resposta: ") + Texto(fpUltimaResposta));
}

double TKitBALToledo2180::InterpretarRepostaPeso(const QByteArray& aResposta)
{
  const QString r = Texto(aResposta);
  const qsizetype crase = r.indexOf(QChar(0x60));
  if (crase < 0) return 0;
  const QString campo = r.mid(crase + 1, 6).trimmed();
  return NumeroDecimal(campo) ? QString(campo).replace(',', '.').toDouble() : 0;
}

// --- Urano --------------------------------------------------------------------------------------

TKitBALUrano::TKitBALUrano(TKitBAL* AOwner) : TKitBALClass(AOwner)
{
  fpModeloStr = QStringLiteral("Urano");
}

double TKitBALUrano::LePeso(int MillisecTimeOut)
{
  return RepetirLeitura(MillisecTimeOut, true);
}

double TKitBALUrano::InterpretarRepostaPeso(const QByteArray& aResposta)
{
  const QString r = Texto(aResposta);
  qsizetype ancora = r.indexOf(':');
  if (ancora < 0) ancora = r.indexOf(QLatin1String("N0"));
  if (ancora < 0) return 0;
  const qsizetype g = r.indexOf('g');
  const qsizetype tamanho = g - ancora - 3;
  const QString campo = tamanho > 0 ? r.mid(ancora + 2, tamanho) : QString();
  const qsizetype peso_ = r.indexOf(QLatin1String("PESO"));
  if (peso_ >= 2 && r.at(peso_ - 2) == ' ') return -1;
  if (Em(r, ancora + 2) == '-') return -2;
  double peso = 0;
  if (ConverteNumero(campo, peso)) return peso;
  const QString t = campo.trimmed();
  if (t.startsWith('I')) return -1;
  if (t.startsWith('N')) return -2;
  return 0;
}

// --- LucasTec -----------------------------------------------------------------------------------

TKitBALLucasTec::TKitBALLucasTec(TKitBAL* AOwner) : TKitBALClass(AOwner)
{
  fpModeloStr = QStringLiteral("LucasTec");
}

void TKitBALLucasTec::LeSerial(int MillisecTimeOut)
{
  fpUltimoPesoLido = 0;
  fpUltimaResposta.clear();
  try {
    double v[4] = {};
    for (double& x : v) {
      fpUltimaResposta = fpDevice->LeString(MillisecTimeOut, 0, QByteArray(1, CR));
      GravaLog(QStringLiteral(" - ") + Hora() + QStringLiteral(" RX <- ") + Texto(fpUltimaResposta));
      x = InterpretarRepostaPeso(fpUltimaResposta);
    }
    fpUltimoPesoLido = v[1] == v[2] && v[2] == v[3] ? v[3] : -1;
  } catch (const bv::Exception& e) {
    fpUltimoPesoLido = -9;
    fpUltimaResposta = e.Message().toLatin1();
  } catch (const std::exception& e) {
    fpUltimoPesoLido = -9;
    fpUltimaResposta = QByteArray(e.what());
  }
  GravaLog(QStringLiteral("              UltimoPesoLido: ") + bv::FloatToStr(fpUltimoPesoLido) +
           QStringLiteral(" , Resposta: ") + Texto(fpUltimaResposta));
}

double TKitBALLucasTec::InterpretarRepostaPeso(const QByteArray& aResposta)
{
  if (aResposta.isEmpty()) return 0;
  QString t = Texto(aResposta);
  const qsizetype stx = t.indexOf(QChar(STX));
  if (stx >= 0) t = t.mid(stx + 1);
  // The gross label with its blank, as sent; the labels themselves are then read in any case.
  if (!t.contains(QLatin1String("kg B "))) return 0;
  const auto valor = [&t](const char* rotulo) {
    const qsizetype pos = t.indexOf(QLatin1String(rotulo), 0, Qt::CaseInsensitive);
    if (pos < 0) return 0.0;
    const QString antes = t.left(pos).trimmed();
    const qsizetype branco = antes.lastIndexOf(' ');
    if (branco < 0) return 0.0;
    double v = 0;
    return ConverteNumero(antes.mid(branco + 1), v) ? v : 0.0;
  };
  const double liquido = valor("kg L");
  const double tara = valor("kg T");
  const double bruto = valor("kg B");
  if (tara > bruto) return -2;
  return liquido > 0 ? liquido : bruto;
}

} // namespace kit
