#pragma once
#include "fiscal/nfe/xml/KitNFe.XmlWriter.h"
#include "support/bvTestEsquemaNFe.h"
#include "support/bvTestPrint.h"

#include <gtest/gtest.h>

// A document of one item and its writer, with the formats that a build sets for the layout version, so
// that a group writer can be called alone.
struct TEscritorTeste {
  kit::nfe::TNFe NFe;
  kit::nfe::TNFeXmlWriter W{NFe};

  explicit TEscritorTeste(double versao = 4.0, int modelo = 55)
  {
    NFe.infNFe.Versao = versao;
    NFe.Ide.modelo = modelo;
    NFe.Det.New();
    W.FpUsar_tcDe4 = versao >= 3.1;
    W.FormatoValor4ou2 = W.FpUsar_tcDe4 ? kit::tcDe4 : kit::tcDe2;
    W.FormatoValor10ou4 = versao >= 2.0 ? kit::tcDe10 : kit::tcDe4;
    W.ModelosDFe = modelo == 65 ? kit::mdfNFCe : kit::mdfNFe;
  }
  kit::nfe::TProd& Prod() { return NFe.Det[0]->Prod; }
  kit::nfe::TImposto& Imposto() { return NFe.Det[0]->Imposto; }
  QStringList& Alertas() { return W.ListaDeAlertas; }
};

// A sold vehicle with every field of its group filled.
inline void UmVeiculo(kit::nfe::TveicProd& v)
{
  v.tpOP = kit::toVendaConcessionaria;
  v.chassi = "9BWZZZ377VT004251";
  v.cCor = "1";
  v.xCor = "PRATA";
  v.pot = "110";
  v.Cilin = "999";
  v.pesoL = "1100";
  v.pesoB = "1200";
  v.nSerie = "123";
  v.tpComb = "16";
  v.nMotor = "M123";
  v.CMT = "1.5";
  v.dist = "2500";
  v.anoMod = 2025;
  v.anoFab = 2024;
  v.tpPint = "S";
  v.tpVeic = 6;
  v.espVeic = 1;
  v.VIN = "N";
  v.condVeic = kit::cvAcabado;
  v.cMod = "123456";
  v.cCorDENATRAN = "10";
  v.lota = 5;
  v.tpRest = 0;
}

// The element as text, or "-" when nothing was returned; a list as its elements one after the other.
inline QString Xml(kit::TKitXmlNode* n)
{
  return n ? n->OuterXml() : QStringLiteral("-");
}
inline QString Xml(const kit::TKitXmlNodeArray& a)
{
  QString s;
  for (kit::TKitXmlNode* n : a) s += n->OuterXml();
  return s;
}

// An alert line of the default template.
inline QString Alerta(const QString& id, const QString& tag, const QString& descr, const QString& msg)
{
  return QStringLiteral("TAG: ID:%1/%2(%3) - %4.").arg(id, tag, descr, msg);
}
inline QString AlertaOcorrencias(const QString& id, const QString& tag, const QString& descr, int maximo)
{
  return Alerta(id, tag, descr,
                QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo %1").arg(maximo));
}

// The child element names of an element, in document order.
inline QStringList Filhos(kit::TKitXmlNode* n)
{
  QStringList r;
  if (n)
    for (kit::TKitXmlNode* c : n->Childrens()) r << c->Name();
  return r;
}

// The element's children come in the order the schema package gives the group (each name in it, none
// before one that the package puts earlier).
inline ::testing::AssertionResult NaOrdemDoPacote(kit::TKitXmlNode* n, const QString& caminho)
{
  if (!n) return ::testing::AssertionFailure() << "no element";
  const QStringList pacote = bvtest::FilhosDoPacote(caminho);
  qsizetype pos = 0;
  for (const QString& f : Filhos(n)) {
    const qsizetype k = pacote.indexOf(f, pos);
    if (k < 0)
      return ::testing::AssertionFailure() << qPrintable(f) << " out of the package's order for "
                                           << qPrintable(caminho) << ": " << qPrintable(pacote.join(','));
    pos = k + 1;
  }
  return ::testing::AssertionSuccess();
}
