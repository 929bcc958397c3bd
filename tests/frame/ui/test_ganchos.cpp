// The hooks: the program start fills every hook the program needs; an empty one is reported by name and
// raises when called.
#include "FrameTeste.h"

#include "app/uLigacao.h"
#include "frame/bvGanchos.h"
#include "maintenance/bvGanchosAtualizacao.h"

using frameteste::PastaPrograma;

TEST(Ganchos, TheProgramStartFillsEveryHookTheProgramNeeds)
{
  PastaPrograma programa("ganchos");
  bv::EsvaziaGanchos();
  bv::app::LigaSubsistemas();
  EXPECT_EQ(bv::app::VerificaGanchos(), QStringList());
  EXPECT_TRUE(bool(bv::ganchos::VersaoPrograma));
  EXPECT_TRUE(bv::ganchos::VersaoPrograma().startsWith("TaliscopePDV : "));
  bv::EsvaziaGanchos();
}

TEST(Ganchos, AnEmptyNeededHookIsReportedAndRaises)
{
  PastaPrograma programa("ganchos_vazios");
  bv::EsvaziaGanchos();
  const QStringList vazios = bv::app::VerificaGanchos();
  for (const char* nome : {"VersaoPrograma", "VerificaAtualizacao", "NovoStatusAtualizacao"})
    EXPECT_TRUE(vazios.contains(nome)) << nome;
  EXPECT_FALSE(vazios.contains("AbreConfiguracaoMinima")); // optional: empty on purpose
  EXPECT_THROW(bv::ganchos::VersaoPrograma(), bv::EGanchoVazio);
  QFile log(TFuncoesUteis::ArquivoLog());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains("Gancho não preenchido pelo programa: VersaoPrograma"));
  // Every hook has its own name.
  QStringList nomes;
  for (const bv::GanchoBase* g : bv::Ganchos())
    nomes << g->Nome();
  EXPECT_EQ(nomes.size(), QSet<QString>(nomes.begin(), nomes.end()).size()) << nomes.join(' ').toStdString();
}
