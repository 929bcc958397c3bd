#include "EscritorTeste.h"

#include "fiscal/nfe/model/KitDFe.Conversao.h"
#include "fiscal/nfe/model/pcnConversaoNFe.h"

namespace test_writer_codigos {

using namespace kit;
using namespace kit::nfe;

namespace {

// Every code a code table writes, in the order of its values.
template <class E>
QStringList CodigosDaTabela(QString (*toStr)(E))
{
  QStringList r;
  for (int v = 0; v < 256; ++v) {
    const QString c = toStr(E(v));
    if (!c.isEmpty() && !r.contains(c)) r << c;
  }
  return r;
}

QStringList Menos(const QStringList& a, const QStringList& b)
{
  QStringList r;
  for (const QString& s : a)
    if (!b.contains(s)) r << s;
  return r;
}

} // namespace

TEST(PacoteNFe, ReadsCodesAndGroupsOfTheLayout)
{
  EXPECT_EQ(bvtest::CodigosDoPacote("ide/tpAmb"), (QStringList{"1", "2"}));
  // A named type; a field whose type is a named type.
  EXPECT_EQ(bvtest::CodigosDoPacote("Torig"), bvtest::CodigosDoPacote("ICMS00/orig"));
  EXPECT_EQ(bvtest::CodigosDoPacote("IPITrib/CST"), (QStringList{"00", "49", "50", "99"}));
  EXPECT_EQ(bvtest::FilhosDoPacote("gIBSCBSMono/gMonoPadrao"),
            (QStringList{"qBCMono", "adRemIBS", "adRemCBS", "vIBSMono", "vCBSMono"}));
  EXPECT_EQ(bvtest::FilhosDoPacote("det/imposto/IS"),
            (QStringList{"CSTIS", "cClassTribIS", "vBCIS", "pIS", "pISEspec", "uTrib", "qTrib", "vIS"}));
  // A child given by reference to an element of another schema.
  EXPECT_EQ(bvtest::FilhosDoPacote("NFe").last(), "Signature");
  EXPECT_THROW(bvtest::CodigosDoPacote("ide/semTal"), std::runtime_error);
  EXPECT_THROW(bvtest::CodigosDoPacote("ide"), std::runtime_error);
  EXPECT_THROW(bvtest::FilhosDoPacote("ide/tpAmb"), std::runtime_error);
}

TEST(PacoteNFe, ValidatesWholeDocuments)
{
  EXPECT_EQ(bvtest::ValidarContraPacoteNFe("<NFe"), QStringList{"not well-formed XML"});
  const QStringList erros =
      bvtest::ValidarContraPacoteNFe("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><x/></NFe>");
  ASSERT_FALSE(erros.isEmpty());
  EXPECT_TRUE(erros.join('|').contains("x")) << qPrintable(erros.join('|'));
}

// Codes that the model's code tables write and the package refuses for the field they go in: a document
// holding one cannot pass the schema. Each list here is the whole difference, so that a change of either
// side shows.
TEST(PacoteNFe, CodesOfTheModelThatThePackageRefuses)
{
  struct Caso {
    const char* campo;
    QStringList modelo;
    QStringList recusados;
  };
  const Caso casos[] = {
      {"ide/tpImp", CodigosDaTabela(TipoImpressaoToStr), {"6"}},
      {"ide/tpEmis", CodigosDaTabela(TipoEmissaoToStr), {"8"}},
      {"ide/procEmi", CodigosDaTabela(ProcessoEmissaoToStr), {"4"}},
      {"ide/tpNFCredito", CodigosDaTabela(TpNFCreditoToStr), {"06"}},
      {"gCompraGov/tpEnteGov", CodigosDaTabela(TpEnteGovToStr), {"5", "6"}},
      {"gCompraGov/tpOperGov", CodigosDaTabela(TpOperGovToStr), {"3", "4"}},
      {"ICMS00/orig", CodigosDaTabela(OrigemMercadoriaToStr), {"9"}},
      {"detPag/indPag", CodigosDaTabela(IndicadorPagamentoToStr), {"2"}},
      // The groups of the product and of the IPI and ISSQN: the model writes only what the package takes.
      {"DI/tpViaTransp", CodigosDaTabela(TipoViaTranspToStr), {}},
      {"DI/tpIntermedio", CodigosDaTabela(TipoIntermedioToStr), {}},
      {"veicProd/tpOp", CodigosDaTabela(TipoOperacaoToStr), {}},
      {"veicProd/condVeic", CodigosDaTabela(CondicaoVeiculoToStr), {}},
      {"arma/tpArma", CodigosDaTabela(TipoArmaToStr), {}},
      {"origComb/indImport", CodigosDaTabela(IndImportToStr), {}},
      {"ISSQN/indISS", CodigosDaTabela(IndISSToStr), {}},
      {"ISSQN/indIncentivo", CodigosDaTabela(IndIncentivoToStr), {}},
  };
  for (const Caso& c : casos) {
    const QStringList pacote = bvtest::CodigosDoPacote(c.campo);
    ASSERT_FALSE(pacote.isEmpty()) << c.campo;
    EXPECT_EQ(Menos(c.modelo, pacote), c.recusados) << c.campo << ": model " << qPrintable(c.modelo.join(','))
                                                   << ", package " << qPrintable(pacote.join(','));
  }
  // The IPI codes split between the taxed and the untaxed group, each code in exactly one.
  const QStringList ipi = CodigosDaTabela(CstIpiToStr);
  EXPECT_TRUE(Menos(ipi, bvtest::CodigosDoPacote("IPITrib/CST") + bvtest::CodigosDoPacote("IPINT/CST")).isEmpty());
  EXPECT_EQ(ipi.size(), 14);
}

} // namespace test_writer_codigos
