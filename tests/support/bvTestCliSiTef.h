#pragma once
// The stand-in TEF client library (tests/tef/clisitef): a script it plays and the journal of the calls it
// got, both in a temporary folder that also serves as the TEF working folder. The test target defines
// BV_PASTA_CLISITEF, the folder of the built library.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

namespace bvtest {

class CliSiTefSimulada {
public:
  CliSiTefSimulada()
  {
    EXPECT_TRUE(dir_.isValid());
    ::setenv("BV_CLISITEF_ROTEIRO", qPrintable(Roteiro()), 1);
    ::setenv("BV_CLISITEF_DIARIO", qPrintable(Diario()), 1);
    Grava({});
  }
  ~CliSiTefSimulada()
  {
    ::unsetenv("BV_CLISITEF_ROTEIRO");
    ::unsetenv("BV_CLISITEF_DIARIO");
  }
  CliSiTefSimulada(const CliSiTefSimulada&) = delete;
  CliSiTefSimulada& operator=(const CliSiTefSimulada&) = delete;

#ifdef BV_PASTA_CLISITEF
  static QString PastaBiblioteca() { return QStringLiteral(BV_PASTA_CLISITEF); }
#endif
  QString Pasta() const { return dir_.path(); }
  QString PastaTrabalho() const { return dir_.path() + QStringLiteral("/tef/"); }
  QString Roteiro() const { return dir_.path() + QStringLiteral("/roteiro.txt"); }
  QString Diario() const { return dir_.path() + QStringLiteral("/diario.txt"); }

  // Replaces the script; the library reads it at its next configuration.
  void Grava(const QString& roteiro)
  {
    QFile f(Roteiro());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(roteiro.toLatin1());
  }
  QStringList Chamadas() const
  {
    QFile f(Diario());
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
  }
  // The journal's lines that start with the text.
  QStringList Chamadas(const QString& inicio) const { return Chamadas().filter(QRegularExpression(u'^' + QRegularExpression::escape(inicio))); }
  void LimpaDiario() { QFile::remove(Diario()); }
  QStringList ArquivosResposta() const { return QDir(PastaTrabalho()).entryList({QStringLiteral("Kit_*.tef")}, QDir::Files, QDir::Name); }

private:
  QTemporaryDir dir_;
};

} // namespace bvtest
