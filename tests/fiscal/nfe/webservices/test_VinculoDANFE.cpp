#include "fiscal/nfce/danfe/KitNFeDANFEFR.h"
#include "fiscal/nfe/webservices/KitNFe.NotasFiscais.h"
#include "fiscal/nfe/webservices/KitNFe.WebServices.h"

#include <QFile>

#include <gtest/gtest.h>

namespace test_VinculoDANFE {

using namespace kit;

// What a template layout reads of the NF-e component it is linked to.
TEST(VinculoDANFE, OComponenteLigaOLayoutEOAtendeComNotasEventosEInutilizacao)
{
  TKitNFe k;
  TKitNFeDANFCEFR a, b;
  k.SetDANFE(&a);
  EXPECT_EQ(a.KitNFe, &k);
  k.SetDANFE(&b);
  EXPECT_EQ(a.KitNFe, nullptr);
  EXPECT_EQ(b.KitNFe, &k);

  QFile f(QStringLiteral(BV_GOLDEN_DIR "/nfce-regime-normal.xml"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  ASSERT_TRUE(k.NotasFiscais().LoadFromString(QString::fromUtf8(f.readAll())));
  ASSERT_EQ(b.KitNFe->QuantidadeNFe(), 1);
  EXPECT_EQ(b.KitNFe->NFeDaLista(0).infNFe.ID, k.NotasFiscais().Items(0).NFe().infNFe.ID);
  EXPECT_EQ(b.KitNFe->EventoDANFE(), &k.EventoNFe());

  EXPECT_EQ(b.KitNFe->InutilizacaoDANFE(), nullptr);
  k.InutNFe().ID = QStringLiteral("ID33112223330001816500100000001000000001");
  k.InutNFe().RetInutNFe.cStat = 102;
  k.InutNFe().RetInutNFe.nNFIni = 10;
  k.InutNFe().RetInutNFe.nProt = QStringLiteral("333250000001111");
  const TInutilizacaoDANFE* i = b.KitNFe->InutilizacaoDANFE();
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(i->IDInutilizacao, k.InutNFe().ID);
  EXPECT_EQ(i->cStat, 102);
  EXPECT_EQ(i->nNFIni, 10);
  EXPECT_EQ(i->nProt, QStringLiteral("333250000001111"));

  k.SetDANFE(nullptr);
  EXPECT_EQ(b.KitNFe, nullptr);
}

} // namespace test_VinculoDANFE
