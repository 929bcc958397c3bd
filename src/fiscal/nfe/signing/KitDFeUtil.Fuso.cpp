// UTC offsets of the fiscal documents' date-times: a state's offset with the summer time of the years
// Brazil kept one (to February 2019), and the offset text.
#include "fiscal/nfe/signing/KitDFeUtil.h"

#include "fiscal/nfe/model/pcnConversao.h"
#include "platform/rtl/DateTime.h"

#include <QDate>
#include <QStringList>

#include <cstdlib>

namespace kit {

namespace {

QDate DomingoDoMes(int ano, int mes, int ordem)
{
  QDate d(ano, mes, 1);
  while (d.dayOfWeek() != Qt::Sunday)
    d = d.addDays(1);
  return d.addDays(7 * (ordem - 1));
}

QDate Pascoa(int ano)
{
  const int a = ano % 19, b = ano / 100, c = ano % 100, d = b / 4, e = b % 4, f = (b + 8) / 25;
  const int g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30, i = c / 4, k = c % 4;
  const int l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
  const int mes = (h + l - 7 * m + 114) / 31, dia = (h + l - 7 * m + 114) % 31 + 1;
  return QDate(ano, mes, dia);
}

// Start of the summer time in a year; invalid when that year had none.
QDate InicioHorarioVerao(int ano)
{
  if (ano <= 2017) return DomingoDoMes(ano, 10, 3);
  if (ano == 2018) return DomingoDoMes(2018, 11, 1);
  return {};
}

// First day after the summer time that began the year before; invalid when none ended in that year.
QDate FimHorarioVerao(int ano)
{
  if (ano > 2019) return {};
  QDate fim = DomingoDoMes(ano, 2, 3);
  if (fim == Pascoa(ano).addDays(-49)) fim = fim.addDays(7);
  return fim;
}

} // namespace

QString OffsetUTC(int segundos)
{
  const QChar sinal = segundos < 0 ? QLatin1Char('-') : QLatin1Char('+');
  const int minutos = std::abs(segundos) / 60;
  return sinal + QStringLiteral("%1:%2").arg(minutos / 60, 2, 10, QLatin1Char('0')).arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

bool EmHorarioVerao(const QDate& dia)
{
  const int anoInicio = dia.month() < 10 ? dia.year() - 1 : dia.year();
  const QDate inicio = InicioHorarioVerao(anoInicio), fim = FimHorarioVerao(anoInicio + 1);
  return inicio.isValid() && fim.isValid() && dia >= inicio && dia < fim;
}

namespace {
QString UFDoFuso(int cUF)
{
  return (cUF == 90 || cUF == 91) ? QStringLiteral("DF") : CUFtoUF(cUF);
}
} // namespace

bool EmHorarioVeraoUF(int cUF, const QDate& dia)
{
  static const QStringList comVerao = {QStringLiteral("MT"), QStringLiteral("MS"), QStringLiteral("GO"),
                                       QStringLiteral("MG"), QStringLiteral("ES"), QStringLiteral("RJ"),
                                       QStringLiteral("SP"), QStringLiteral("PR"), QStringLiteral("SC"),
                                       QStringLiteral("RS"), QStringLiteral("DF")};
  return comVerao.contains(UFDoFuso(cUF)) && EmHorarioVerao(dia);
}

QString TimeZoneUF(int cUF, TDateTime dt)
{
  const QString uf = UFDoFuso(cUF);
  static const QStringList menos4 = {QStringLiteral("AM"), QStringLiteral("RR"), QStringLiteral("RO"),
                                     QStringLiteral("MT"), QStringLiteral("MS")};
  int horas = -3;
  if (uf == QLatin1String("AC"))
    horas = -5;
  else if (menos4.contains(uf))
    horas = -4;
  if (EmHorarioVeraoUF(cUF, bv::ToQDate(dt))) ++horas;
  return OffsetUTC(horas * 3600);
}

} // namespace kit
