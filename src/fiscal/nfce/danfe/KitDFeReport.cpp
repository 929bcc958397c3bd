/*
 * Decides where a report's PDF goes, how its numbers look, and whether it is previewed or printed
 * at once. Folder and file name are stored apart, but either setter accepts a full path and hands
 * the other part on. PathPDF works out the effective folder on each call and leaves the stored one
 * untouched. The number formatters share CasasDecimais, which supplies either a mask or a count of
 * decimals.
 */
#include "fiscal/nfce/danfe/KitDFeReport.h"

#include "fiscal/nfce/danfe/bvGanchosDanfe.h"
#include "platform/rtl/BrFormat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace kit {

// A zero date means not filled in and prints as nothing. In the mask, "nn" stands for minutes,
// since "mm" is the month.
QString DataHora(TDateTime dt)
{
  return double(dt) == 0 ? QString() : bv::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), dt);
}

QString FormatarNumeroBr(double valor, const QString& mascara)
{
  return bv::FormatFloat(mascara.isEmpty() ? QStringLiteral(",0.00") : mascara, valor);
}

// The leading comma asks for thousands grouping: 3 gives ",0.000". Zero or less gives "0", with
// neither grouping nor decimals.
QString MascaraDecimais(int n)
{
  if (n <= 0) return QStringLiteral("0");
  return QStringLiteral(",0.") + QString(n, QLatin1Char('0'));
}

QString SomenteLetrasEDigitos(const QString& texto)
{
  QString r;
  for (QChar c : texto)
    if (c.unicode() < 128 && c.isLetterOrNumber()) r += c;
  return r;
}

// Out-of-range values are pulled to the nearest limit without an error: 7 becomes 4, -1 becomes 0.
void TCasasDecimais::SetqCom(int v) { FqCom = std::clamp(v, 0, 4); }
void TCasasDecimais::SetvUnCom(int v) { FvUnCom = std::clamp(v, 0, 10); }
void TCasasDecimais::SetAliquota(int v) { FAliquota = std::clamp(v, 0, 4); }

namespace {

QString ComBarra(QString pasta)
{
  // An empty folder stays empty, because a lone "/" would name the root instead of meaning "not
  // set".
  if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/'))) pasta += QLatin1Char('/');
  return pasta;
}

} // namespace

// "/tmp/nota" sets the folder to "/tmp/" and the name to "nota.pdf". A path ending in "/" changes
// the folder only and keeps the previous name.
void TKitDFeReport::SetNomeDocumento(const QString& valor)
{
  if (valor == FNomeDocumento) return;
  QString nome = valor.trimmed();
  if (nome.contains(QLatin1Char('/'))) {
    const QFileInfo fi(nome);
    FPathPDF = ComBarra(fi.path());
    nome = fi.fileName();
  }
  if (nome.isEmpty()) return;
  if (QFileInfo(nome).suffix().isEmpty()) nome += QStringLiteral(".pdf");
  FNomeDocumento = nome;
}

QString TKitDFeReport::PathPDF() const
{
  QString p = FPathPDF.trimmed();
  if (p.isEmpty()) p = ComBarra(QCoreApplication::applicationDirPath()) + QStringLiteral("pdf/");
  if (UsaSeparadorPathPDF) p = ComBarra(GetSeparadorPathPDF(p));
  return p;
}

void TKitDFeReport::SetPathPDF(const QString& valor)
{
  if (valor == FPathPDF) return;
  QString pasta = valor.trimmed();
  QString nome;
  const QFileInfo fi(pasta);
  // A last part with a suffix is taken as a file name, so a folder such as "/tmp/v1.0" needs its
  // closing "/" to be kept whole.
  if (!fi.suffix().isEmpty() && !pasta.endsWith(QLatin1Char('/'))) {
    nome = fi.fileName();
    // A file name alone has no folder part: the default folder holds it.
    pasta = pasta.contains(QLatin1Char('/')) ? fi.path() : QString();
  }
  FPathPDF = ComBarra(pasta);
  if (!nome.isEmpty()) SetNomeDocumento(nome);
}

// The preview hook receives the print action and decides when to run it. With no hook installed,
// printing goes ahead even if MostraPreview is on.
void TKitDFeReport::ImprimeOuVisualiza(const bv::report::RelatorioPreparado& Relatorio,
                                       const std::function<void()>& Imprime) const
{
  if (MostraPreview && bv::danfe::ganchos::VisualizaDocumento)
    bv::danfe::ganchos::VisualizaDocumento(Relatorio, Imprime);
  else
    Imprime();
}

QString TKitDFeReport::FormatarQuantidade(double valor, bool ForcarDecimais) const
{
  // Whole quantities print without decimals unless forced: with three decimals set, 2 stays "2"
  // while 2.5 gets all three.
  if (ForcarDecimais || valor != std::trunc(valor))
    return FormatarNumeroBr(valor, CasasDecimais.Formato == tdetMascara ? CasasDecimais.MaskqCom
                                                                        : MascaraDecimais(CasasDecimais.qCom()));
  return bv::FloatToStr(valor);
}

QString TKitDFeReport::FormatarValorUnitario(double valor) const
{
  return FormatarNumeroBr(valor, CasasDecimais.Formato == tdetMascara ? CasasDecimais.MaskvUnCom
                                                                      : MascaraDecimais(CasasDecimais.vUnCom()));
}

QString TKitDFeReport::FormatarAliquota(double valor) const
{
  return FormatarNumeroBr(valor, CasasDecimais.Formato == tdetMascara ? CasasDecimais.MaskAliquota
                                                                      : MascaraDecimais(CasasDecimais.Aliquota()));
}

} // namespace kit
