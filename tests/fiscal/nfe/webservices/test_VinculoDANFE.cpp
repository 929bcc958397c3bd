#include "fiscal/nfce/danfe/KitDANFCeFortesFr.h"
#include "fiscal/nfce/danfe/KitNFeDANFEFR.h"
#include "fiscal/nfe/webservices/KitNFe.NotasFiscais.h"
#include "fiscal/nfe/webservices/KitNFe.WebServices.h"
#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "platform/rtl/DateTime.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/bvTestMain.h"

#include <cmath>
#include <initializer_list>

namespace test_VinculoDANFE {

// The roll layout draws its PDFs with the fonts of a GUI application.
[[maybe_unused]] static const bool bvtestUsaGui_ = ::bvtest::SetAppFactory(
    [](int& argc, char** argv) -> QCoreApplication* { return new QGuiApplication(argc, argv); });

using namespace kit;

// What a template layout reads of the NF-e component it is linked to.
TEST(VinculoDANFE, OComponenteLigaOLayoutEOAtendeComNotasEventosEInutilizacao)
{
  TKitNFe k;
  TKitNFeDANFCEFR a, b;
  k.SetDANFE(&a);
  EXPECT_EQ(a.KitNFe(), &k);
  k.SetDANFE(&b);
  EXPECT_EQ(a.KitNFe(), nullptr);
  EXPECT_EQ(b.KitNFe(), &k);

  QFile f(QStringLiteral(BV_GOLDEN_DIR "/nfce-regime-normal.xml"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  ASSERT_TRUE(k.NotasFiscais().LoadFromString(QString::fromUtf8(f.readAll())));
  ASSERT_EQ(b.KitNFe()->QuantidadeNFe(), 1);
  EXPECT_EQ(b.KitNFe()->NFeDaLista(0).infNFe.ID, k.NotasFiscais().Items(0).NFe().infNFe.ID);
  EXPECT_EQ(b.KitNFe()->EventoDANFE(), &k.EventoNFe());

  EXPECT_EQ(b.KitNFe()->InutilizacaoDANFE(), nullptr);
  k.InutNFe().ID = QStringLiteral("ID33112223330001816500100000001000000001");
  k.InutNFe().RetInutNFe.cStat = 102;
  k.InutNFe().RetInutNFe.nNFIni = 10;
  k.InutNFe().RetInutNFe.nProt = QStringLiteral("333250000001111");
  const TInutilizacaoDANFE* i = b.KitNFe()->InutilizacaoDANFE();
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(i->IDInutilizacao, k.InutNFe().ID);
  EXPECT_EQ(i->cStat, 102);
  EXPECT_EQ(i->nNFIni, 10);
  EXPECT_EQ(i->nProt, QStringLiteral("333250000001111"));

  // The document texts' line break is the linked component's.
  k.Configuracoes().WebServices().QuebradeLinha = QStringLiteral(";");
  b.QuebraDeLinha = QStringLiteral("#");
  EXPECT_EQ(b.CaractereQuebraDeLinha(), QStringLiteral(";"));

  k.SetDANFE(nullptr);
  EXPECT_EQ(b.KitNFe(), nullptr);
  EXPECT_EQ(b.CaractereQuebraDeLinha(), QStringLiteral("#"));
}

// Linked from the layout's side as from the component's; whichever of the two goes first leaves the other
// without a link, never pointing at it.
TEST(VinculoDANFE, OLayoutLigaOComponenteEQuemSaiPrimeiroDesfazOVinculo)
{
  TKitNFe k, outro;
  {
    TKitNFeDANFCEFR a;
    a.SetKitNFe(&k);
    EXPECT_EQ(k.DANFE(), &a);
    a.SetKitNFe(&outro);
    EXPECT_EQ(k.DANFE(), nullptr) << "the component left behind prints through nothing";
    EXPECT_EQ(outro.DANFE(), &a);
    TKitNFeDANFCEFR b;
    outro.SetDANFE(&b);
    EXPECT_EQ(a.KitNFe(), nullptr);
    a.SetKitNFe(nullptr);
    EXPECT_EQ(outro.DANFE(), &b) << "unlinking a layout let go already leaves the new one";
    k.SetDANFE(&a);
  } // the layouts go first
  EXPECT_EQ(k.DANFE(), nullptr);
  EXPECT_EQ(outro.DANFE(), nullptr);
  EXPECT_THROW(k.ImprimirEvento(), EKitDFeException) << "\"Componente DANFE não associado.\"";

  TKitNFeDANFCeFortes layout;
  {
    TKitNFe comp;
    layout.SetKitNFe(&comp);
    EXPECT_EQ(comp.DANFE(), &layout);
    const TKitNFeDANFCeFortes copia(layout);
    EXPECT_EQ(copia.KitNFe(), nullptr) << "a copy is a layout of its own";
    EXPECT_EQ(comp.DANFE(), &layout);
  } // the component goes first
  EXPECT_EQ(layout.KitNFe(), nullptr);
  layout.UsaSeparadorPathPDF = true;
  layout.SetPathPDF(QStringLiteral("/tmp/sem-componente"));
  EXPECT_EQ(layout.PathPDF(), QStringLiteral("/tmp/sem-componente/")) << "no component: the folder itself";
}

// With the per-document folders asked for, the PDF goes into the document's folder of the component's
// file rules: the template layouts count the document from 1, the roll layout from 0.
TEST(VinculoDANFE, APastaDoPdfPorDocumentoSegueAsRegrasDeArquivoDoComponente)
{
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  TKitNFe k;
  TArquivosConfNFe& arquivos = k.Configuracoes().Arquivos();
  arquivos.SepararPorCNPJ = true;
  arquivos.SepararPorModelo = true;
  arquivos.EmissaoPathNFe = true;
  arquivos.SetSepararPorMes(true);
  QFile f(QStringLiteral(BV_GOLDEN_DIR "/nfce-regime-normal.xml"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  ASSERT_TRUE(k.NotasFiscais().LoadFromString(QString::fromUtf8(f.readAll())));
  const nfe::TNFe& n = k.NotasFiscais().Items(0).NFe();
  ASSERT_EQ(n.Ide.modelo, 65);
  const QString esperada = pasta.path() + u'/' + QString(n.Emit.CNPJCPF).remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z]"))) +
                           QStringLiteral("/NFCe/") + bv::ToQDate(n.Ide.dEmi).toString(QStringLiteral("yyyyMM")) + u'/';
  TKitNFeDANFCEFR modelo;
  TKitNFeDANFCeFortes bobina;
  for (TKitDFeDANFeReport* layout : std::initializer_list<TKitDFeDANFeReport*>{&modelo, &bobina}) {
    SCOPED_TRACE(layout->NomeClasse().toStdString());
    layout->SetKitNFe(&k);
    layout->SetPathPDF(pasta.path());
    EXPECT_EQ(layout->PathPDF(), pasta.path() + u'/');
    layout->UsaSeparadorPathPDF = true;
    EXPECT_EQ(layout->PathPDF(), esperada);
    EXPECT_TRUE(QDir(esperada).exists());
    EXPECT_EQ(layout->IndexImpressaoIndividual, layout == &modelo ? 1 : 0);
    layout->IndexImpressaoIndividual = 5; // no such document: the folder itself
    EXPECT_EQ(layout->PathPDF(), pasta.path() + u'/');
  }
}

// The per-document folder's date and literal: the emission date only when the files are kept by it (else the
// date of the print, never the document's old month), and the literal the document's model text (the
// component's own model for a document of model 0) only when the literal is asked for.
TEST(VinculoDANFE, ADataEOLiteralDaPastaDoPdfPorDocumento)
{
  QFile f(QStringLiteral(BV_GOLDEN_DIR "/nfce-regime-normal.xml"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString xml = QString::fromUtf8(f.readAll());
  const struct {
    const char* caso;
    int modelo;
    bool literal, porEmissao;
    const char* fim; // the folder's end below the chosen one; empty: checked apart
  } casos[] = {
      {"NFC-e with the literal", 65, true, true, "/200102/NFCe/"},
      {"NF-e with the literal", 55, true, true, "/200102/NFe/"},
      {"model 0: the component's model", 0, true, true, "/200102/NFCe/"},
      {"another model: no model text", 57, true, true, "/200102/"},
      {"no literal asked", 65, false, true, "/200102/"},
      {"not by emission date", 65, false, false, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    TKitNFe k;
    k.Configuracoes().Geral().SetModeloDF(moNFCe);
    TArquivosConfNFe& arquivos = k.Configuracoes().Arquivos();
    arquivos.AdicionarLiteral = c.literal;
    arquivos.EmissaoPathNFe = c.porEmissao;
    arquivos.SetSepararPorMes(true);
    ASSERT_TRUE(k.NotasFiscais().LoadFromString(xml));
    nfe::TNFe& n = k.NotasFiscais().Items(0).NFe();
    n.Ide.modelo = c.modelo;
    n.Ide.dEmi = bv::FromQDate(QDate(2001, 2, 3));
    TKitNFeDANFCeFortes bobina;
    bobina.SetKitNFe(&k);
    bobina.SetPathPDF(pasta.path());
    bobina.UsaSeparadorPathPDF = true;
    const QString caminho = bobina.PathPDF();
    if (*c.fim) {
      EXPECT_EQ(caminho, pasta.path() + QString::fromUtf8(c.fim));
    } else {
      EXPECT_TRUE(QRegularExpression(QStringLiteral("^.*/\\d{6}/$")).match(caminho).hasMatch()) << caminho.toStdString();
      EXPECT_FALSE(caminho.contains(QStringLiteral("200102"))) << caminho.toStdString();
    }
  }
}

// The roll layout given no document writes one PDF per document of the component, each into that
// document's own folder, and leaves the index at 0.
TEST(VinculoDANFE, OsPdfsDeTodosOsDocumentosVaoCadaUmParaAPastaDoSeu)
{
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  TKitNFe k;
  TArquivosConfNFe& arquivos = k.Configuracoes().Arquivos();
  arquivos.EmissaoPathNFe = true;
  arquivos.SetSepararPorMes(true);
  QFile f(QStringLiteral(BV_GOLDEN_DIR "/nfce-regime-normal.xml"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString xml = QString::fromUtf8(f.readAll());
  ASSERT_TRUE(k.NotasFiscais().LoadFromString(xml));
  ASSERT_TRUE(k.NotasFiscais().LoadFromString(xml));
  ASSERT_EQ(k.QuantidadeNFe(), 2);
  // The second document: another key, issued a month later.
  nfe::TNFe& segunda = k.NotasFiscais().Items(1).NFe();
  const QString chave = ExtrairChaveAcesso(segunda.infNFe.ID);
  segunda.infNFe.ID = QStringLiteral("NFe") + chave.left(43) + (chave.back() == u'9' ? u'0' : QChar(chave.back().unicode() + 1));
  segunda.Ide.dEmi = bv::FromQDate(bv::ToQDate(segunda.Ide.dEmi).addMonths(1)) + (segunda.Ide.dEmi - std::floor(segunda.Ide.dEmi));
  TKitNFeDANFCeFortes bobina;
  bobina.SetKitNFe(&k);
  bobina.SetPathPDF(pasta.path());
  bobina.UsaSeparadorPathPDF = true;
  bobina.ImprimirDANFEPDF(nullptr);
  EXPECT_EQ(bobina.IndexImpressaoIndividual, 0);
  for (int i = 0; i < 2; ++i) {
    const nfe::TNFe& n = k.NotasFiscais().Items(i).NFe();
    const QString arquivo = pasta.path() + u'/' + bv::ToQDate(n.Ide.dEmi).toString(QStringLiteral("yyyyMM")) + u'/' +
                            TKitNFeDANFCeFortes::NomeArquivoPadrao(n);
    EXPECT_TRUE(QFile::exists(arquivo)) << arquivo.toStdString();
  }
}

} // namespace test_VinculoDANFE
