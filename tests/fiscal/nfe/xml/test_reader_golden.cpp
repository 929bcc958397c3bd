#include "LeitorTeste.h"

#include "platform/rtl/DateTime.h"

namespace test_reader_golden {

using namespace kit;
using namespace kit::nfe;
using namespace leitor;

// Whole documents read back: every golden document written again gives the same infNFe, byte for byte, and
// the model read survives a deep copy field by field.
TEST(ReaderGolden, EveryGoldenReadAndWrittenAgainGivesTheSameInfNFe)
{
  for (const QString& nome : Goldens()) {
    SCOPED_TRACE(qPrintable(nome));
    const QByteArray original = Golden(nome);
    TNFe nfe;
    ASSERT_TRUE(Ler(nfe, QString::fromUtf8(original)));
    const QByteArray escrito = Reescrever(nfe);
    ASSERT_FALSE(InfNFe(original).isEmpty());
    EXPECT_EQ(InfNFe(escrito), InfNFe(original));
    // The QR-code supplement and the signature come back too: the whole document is the same.
    EXPECT_EQ(escrito, original);
  }
}

TEST(ReaderGolden, TheModelReadComparesEqualFieldByFieldAfterADeepCopy)
{
  for (const QString& nome : Goldens()) {
    SCOPED_TRACE(qPrintable(nome));
    TNFe nfe;
    ASSERT_TRUE(Ler(nfe, QString::fromUtf8(Golden(nome))));
    TNFe copia;
    copia.Assign(nfe);
    const QStringList lidos = Campos(nfe);
    EXPECT_EQ(Campos(copia), lidos);
    // The copy owns its own items: changing the original leaves it alone.
    ASSERT_GT(nfe.Det.Count(), 0);
    nfe.Det[0]->Prod.xProd = QStringLiteral("alterado");
    nfe.pag.Clear();
    EXPECT_EQ(Campos(copia), lidos);
  }
}

// Values of the golden documents that the round trip alone would not tell apart from a reader that drops
// them and a writer that makes them up.
TEST(ReaderGolden, GoldenValuesLandInTheirFields)
{
  TNFe s;
  ASSERT_TRUE(Ler(s, QString::fromUtf8(Golden(QStringLiteral("nfce-simples-nacional.xml")))));
  EXPECT_EQ(s.infNFe.ID, QStringLiteral("NFe35250311222333000181650010000001011202504111"));
  EXPECT_EQ(s.infNFe.Versao, 4.0);
  EXPECT_EQ(s.Ide.modelo, 65);
  EXPECT_EQ(s.Ide.cNF, 20250411);
  EXPECT_EQ(s.Ide.dEmi, TDateTime(double(bv::EncodeDate(2025, 3, 10)) + double(bv::EncodeTime(14, 30, 5))));
  EXPECT_EQ(s.Ide.tpImp, tiNFCe);
  EXPECT_EQ(s.Emit.CRT, crtSimplesNacional);
  EXPECT_EQ(s.Dest.indIEDest, inNaoContribuinte);
  ASSERT_EQ(s.Det.Count(), 2);
  EXPECT_EQ(s.Det[1]->Prod.nItem, 2);
  EXPECT_EQ(s.Det[1]->Prod.qCom, Currency(0.35));
  EXPECT_EQ(s.Det[1]->Prod.vUnCom, 14.99);
  EXPECT_EQ(s.Det[0]->Imposto.ICMS.CSOSN, csosn102);
  EXPECT_EQ(s.Det[0]->Imposto.PIS.CST, pis49);
  ASSERT_EQ(s.pag.Count(), 2);
  EXPECT_EQ(s.pag[1]->tBand, bcVisa);
  EXPECT_EQ(s.pag[0]->tBand, TpcnBandeiraCartao(255));
  EXPECT_EQ(s.pag.vTroco, Currency(6.95));
  EXPECT_EQ(s.infRespTec.idCSRT, 1);
  EXPECT_TRUE(s.infNFeSupl.qrCode.endsWith(QLatin1String("|0123456789ABCDEF0123456789ABCDEF01234567")));
  EXPECT_EQ(s.signature.URI, QStringLiteral("#NFe35250311222333000181650010000001011202504111"));
  EXPECT_EQ(s.signature.X509Certificate, QStringLiteral("Y2VydGlmaWNhZG8gZGUgdGVzdGU="));

  TNFe r;
  ASSERT_TRUE(Ler(r, QString::fromUtf8(Golden(QStringLiteral("nfe-reforma-tributaria.xml")))));
  ASSERT_EQ(r.Det.Count(), 4);
  EXPECT_EQ(r.Det[1]->Imposto.IBSCBS.CST, cst200);
  EXPECT_EQ(r.Det[1]->Imposto.IBSCBS.gIBSCBS.gCBS.gRed.pAliqEfet, 0.36);
  EXPECT_EQ(r.Det[2]->Imposto.IBSCBS.gIBSCBS.gIBSUF.gDif.pDif, 100.0);
  const TgIBSCBSMono& mono = r.Det[3]->Imposto.IBSCBS.gIBSCBSMono;
  EXPECT_EQ(mono.gIBSMonoAdRem.gMonoPadrao.qBCMono, 50.0);
  EXPECT_EQ(mono.gCBSMonoAdRem.gMonoPadrao.adRemCBS, 0.9);
  EXPECT_EQ(mono.vTotCBSMonoItem, 45.0);
  EXPECT_EQ(r.Total.IBSCBSTot.gCBS.vCBS, 1.26);
  EXPECT_EQ(r.Total.vNFTot, 455.0);

  TNFe t;
  ASSERT_TRUE(Ler(t, QString::fromUtf8(Golden(QStringLiteral("nfe-ipi-transporte-duplicatas.xml")))));
  EXPECT_EQ(t.Det[0]->Imposto.IPI.CST, ipi50);
  EXPECT_EQ(t.Transp.Transporta.CNPJCPF, QStringLiteral("04252011000110"));
  ASSERT_EQ(t.Transp.Vol.Count(), 1);
  EXPECT_EQ(t.Transp.Vol[0]->pesoB, Currency(26));
  EXPECT_EQ(t.Transp.Vol[0]->Lacres[0]->nLacre, QStringLiteral("L-0001"));
  ASSERT_EQ(t.Cobr.Dup.Count(), 2);
  EXPECT_EQ(t.Cobr.Dup[1]->dVenc, TDateTime(bv::EncodeDate(2025, 5, 10)));
  EXPECT_EQ(t.pag[0]->indPag, ipPrazo);
  EXPECT_EQ(t.Dest.EnderDest.xCpl, QStringLiteral("Conjunto 12"));
}

} // namespace test_reader_golden
