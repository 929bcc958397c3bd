#pragma once
#include "fiscal/nfe/xml/KitNFe.XmlReader.h"
#include "fiscal/nfe/xml/KitNFe.XmlWriter.h"
#include "support/bvTestPrint.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// Reading documents back: the golden files, a small document built around the groups a test gives, and a
// listing of the model's values, field by field, for comparing two models.
namespace leitor {

// The CSRT the golden documents were written with (a writer setting, not part of the document).
inline const QString kCSRT = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");

inline QByteArray Golden(const QString& nome)
{
  QFile f(QDir(QStringLiteral(BV_GOLDEN_DIR)).filePath(nome));
  if (!f.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "missing golden file " << qPrintable(nome);
    return {};
  }
  return f.readAll().trimmed();
}

inline const QStringList& Goldens()
{
  static const QStringList g = {
      QStringLiteral("nfce-simples-nacional.xml"), QStringLiteral("nfce-regime-normal.xml"),
      QStringLiteral("nfe-ipi-transporte-duplicatas.xml"), QStringLiteral("nfe-reforma-tributaria.xml")};
  return g;
}

inline bool Ler(kit::nfe::TNFe& nfe, const QString& xml)
{
  kit::nfe::TNFeXmlReader r(&nfe);
  r.Arquivo = xml;
  return r.LerXml();
}

// The message of the error a call ends with, or "no error".
template <class F>
QString ErroDe(F&& f)
{
  try {
    f();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
  return QStringLiteral("no error");
}
// The same for reading the text into a new document.
inline QString ErroAoLer(const QString& xml)
{
  kit::nfe::TNFe n;
  return ErroDe([&] { Ler(n, xml); });
}

// The document written again from the model, as the till writes it.
inline QByteArray Reescrever(kit::nfe::TNFe& nfe)
{
  kit::nfe::TNFeXmlWriter w(nfe);
  w.ModeloDF = nfe.Ide.modelo == 65 ? kit::moNFCe : kit::moNFe;
  w.TimeZoneConf.ModoDeteccao = kit::nfe::tzPCN;
  w.IdCSRT = nfe.infRespTec.idCSRT;
  w.CSRT = kCSRT;
  w.GerarXml();
  return w.Document().XmlBytes();
}

// The infNFe element of an XML text, from its start tag to its end tag.
inline QByteArray InfNFe(const QByteArray& xml)
{
  const qsizetype a = xml.indexOf("<infNFe");
  const qsizetype b = xml.indexOf("</infNFe>");
  return a < 0 || b < a ? QByteArray() : xml.mid(a, b + 9 - a);
}

// A layout-4.00 NF-e whose ide holds the required codes and 'ide' after them, and 'corpo' after ide.
inline QString Documento(const QString& corpo, const QString& ide = {},
                         const QString& versao = QStringLiteral("4.00"), const QString& depois = {})
{
  return QStringLiteral(
             "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe1\" versao=\"%1\"><ide>"
             "<cUF>35</cUF><mod>55</mod><tpNF>1</tpNF><tpImp>1</tpImp><tpEmis>1</tpEmis><tpAmb>2</tpAmb>"
             "<procEmi>0</procEmi>%2</ide>%3</infNFe>%4</NFe>")
      .arg(versao, ide, corpo, depois);
}

// A document of one item whose prod and imposto hold what is given.
inline QString Item(const QString& imposto, const QString& prod = {}, const QString& det = {})
{
  return Documento(QStringLiteral("<det nItem=\"1\"><prod>%1</prod><imposto>%2</imposto>%3</det>")
                       .arg(prod, imposto, det));
}

// Every value of the model as "path=value", in model order; two equal models give equal lists.
QStringList Campos(const kit::nfe::TNFe& n);

} // namespace leitor
