#pragma once
// Documents to print: a golden NFC-e read back and given a protocol, a consumer and payments with change;
// and what a PDF shows (its text through pdftotext, its QR codes through zbarimg).
#include "fiscal/nfe/model/KitNFe.Classes.h"
#include "fiscal/nfe/xml/KitNFe.XmlReader.h"
#include "platform/rtl/DateTime.h"
#include "support/bvTestDb.h"
#include "support/bvTestPrint.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace danfe {

inline QByteArray Golden(const QString& nome)
{
  QFile f(QDir(QStringLiteral(BV_GOLDEN_DIR)).filePath(nome));
  if (!f.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "missing golden file " << qPrintable(nome);
    return {};
  }
  return f.readAll();
}

// The golden NFC-e of a shop under the normal regime, authorised, with a cash payment giving change.
inline void Autorizada(kit::nfe::TNFe& n)
{
  kit::nfe::TNFeXmlReader r(&n);
  r.Arquivo = QString::fromUtf8(Golden(QStringLiteral("nfce-regime-normal.xml")));
  ASSERT_TRUE(r.LerXml());
  n.procNFe.cStat = 100;
  n.procNFe.nProt = QStringLiteral("333250000012345");
  n.procNFe.dhRecbto = bv::FromQDateTime(QDateTime(QDate(2025, 3, 10), QTime(14, 30, 9)));
  n.Dest.xNome = QStringLiteral("Maria da Silva");
  n.pag[0]->vPag = Currency(20);
  auto* dinheiro = n.pag.New();
  dinheiro->tPag = kit::fpDinheiro;
  dinheiro->vPag = Currency(40);
  n.pag.vTroco = Currency(6.6);
}

inline QString Executa(const QString& programa, const QStringList& args, int* rc = nullptr)
{
  QProcess p;
  p.start(programa, args);
  if (!p.waitForStarted(10000)) {
    ADD_FAILURE() << qPrintable(programa) << " is needed (poppler-utils, zbar-tools)";
    return {};
  }
  p.waitForFinished(60000);
  if (rc) *rc = p.exitCode();
  return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString Grava(const QByteArray& pdf, const QString& nome)
{
  const QString arq = QDir(bvtest::TempDir()).filePath(nome);
  QFile f(arq);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(pdf);
  return arq;
}

// The PDF's text with every run of blanks and line breaks made one blank.
inline QString TextoDoPdf(const QByteArray& pdf)
{
  const QString arq = Grava(pdf, QStringLiteral("texto.pdf"));
  return Executa(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arq, QStringLiteral("-")})
      .replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

// The QR codes zbarimg reads on the PDF's page rendered at 300 dpi.
inline QStringList QrCodesDoPdf(const QByteArray& pdf)
{
  const QString arq = Grava(pdf, QStringLiteral("qr.pdf"));
  const QString png = QDir(bvtest::TempDir()).filePath(QStringLiteral("qr"));
  Executa(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                       QStringLiteral("-singlefile"), arq, png});
  QString saida = Executa(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"),
                                                      png + QStringLiteral(".png")});
  if (saida.endsWith(QLatin1Char('\n'))) saida.chop(1);
  return saida.isEmpty() ? QStringList() : saida.split(QLatin1Char('\n'));
}

// Each text found after the previous one; the first one missing in order is reported.
inline ::testing::AssertionResult NaOrdem(const QString& texto, const QStringList& esperados)
{
  qsizetype pos = 0;
  for (const QString& e : esperados) {
    const qsizetype i = texto.indexOf(e, pos);
    if (i < 0)
      return ::testing::AssertionFailure() << "\"" << e.toStdString() << "\" not found after position " << pos
                                           << " in: " << texto.toStdString();
    pos = i + e.size();
  }
  return ::testing::AssertionSuccess();
}

} // namespace danfe
