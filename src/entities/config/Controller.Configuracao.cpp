#include "entities/config/Controller.Configuracao.h"

#include "entities/config/ConfigFormas.h"
#include "platform/db/Query.h"
#include "frame/uDM1.h"

using namespace bv;
using namespace bv::config;
using T = TConfiguracao;

ibvDAO<TConfiguracao> TController_Configuracao::GetDao()
{
  return NewDAO<TConfiguracao>(DM1->GetConn(), true);
}

void TController_Configuracao::SetContingenciaForcada(bool aValue)
{
  GravaTodos(GetDao(), {NovoCampoValorBoolean(QStringLiteral("contingenciaforcada"), aValue, twIgual)});
}

bool TController_Configuracao::EmContingenciaForcada()
{
  return LePrimeiro(GetDao(), QStringLiteral("contingenciaforcada"), &T::ContingenciaForcada);
}

bool TController_Configuracao::ReduzirIcmsBasePisCofins()
{
  return LePrimeiro(GetDao(), QStringLiteral("reduziricmsbasepiscofins"), &T::ReduzirIcmsBasePisCofins);
}

bool TController_Configuracao::BaixaEstoqueRestaurante()
{
  return LePrimeiro(GetDao(), QStringLiteral("utilizarbaixaestoquerestaurante"),
                    &T::UtilizarBaixaEstoqueRestaurante);
}

bool TController_Configuracao::BaixaComposicao()
{
  return LePrimeiro(GetDao(), QStringLiteral("utilizabaixaautomaticacomposicao"),
                    &T::UtilizaBaixaAutomaticaComposicao);
}

bool TController_Configuracao::EstoqueNegativo()
{
  return LePrimeiro(GetDao(), QStringLiteral("estoquenegativo"), &T::EstoqueNegativo);
}

bool TController_Configuracao::ProdBaixarDireto()
{
  return LePrimeiro(GetDao(), QStringLiteral("prodbaixardireto"), &T::ProdBaixarDireto);
}

bool TController_Configuracao::CalculaComissao()
{
  return LePrimeiro(GetDao(), QStringLiteral("calculacomissao"), &T::Calculacomissao);
}

double TController_Configuracao::ComissaoPedido()
{
  return LePrimeiro(GetDao(), QStringLiteral("comissaopedido"), &T::ComissaoPedido);
}

bool TController_Configuracao::PdvVisualizarImpressoes()
{
  return LePrimeiro(GetDao(), QStringLiteral("pdvvisualizarimpressoes"), &T::PdvVisualizarImpressoes);
}

bool TController_Configuracao::VenderReceitaProduto()
{
  return LePrimeiro(GetDao(), QStringLiteral("venderreceitaproduto"), &T::VenderReceitaProduto);
}

bool TController_Configuracao::ImprimirGuiaCancelamento()
{
  return LePrimeiro(GetDao(), QStringLiteral("imprimirguiacancelamento"), &T::ImprimirGuiaCancelamento);
}

bool TController_Configuracao::PermitirLancarItensMesaConta()
{
  return LePrimeiro(GetDao(), QStringLiteral("permitirlancaritensmesaconta"),
                    &T::PermitirLancarItensMesaConta);
}

bool TController_Configuracao::MesaFuncionario()
{
  return LePrimeiro(GetDao(), QStringLiteral("mesafuncionario"), &T::MesaFuncionario);
}

bool TController_Configuracao::GravarObsPedidoComandaMobile()
{
  return LePrimeiro(GetDao(), QStringLiteral("gravarobspedidocomandamobile"),
                    &T::GravarObsPedidoComandaMobile);
}

bool TController_Configuracao::ImprimeGuiaTransfMesa()
{
  return LePrimeiro(GetDao(), QStringLiteral("imprimeguiatransfmesa"), &T::ImprimeGuiaTransfMesa);
}

bool TController_Configuracao::TefIp()
{
  return LePrimeiro(GetDao(), QStringLiteral("tefip"), &T::TefIp);
}

bool TController_Configuracao::PdvRecargaCelular()
{
  return LePrimeiro(GetDao(), QStringLiteral("pdvrecargacelular"), &T::PdvRecargaCelular);
}

QString TController_Configuracao::CodigoFreteAutomatico()
{
  return LePrimeiro(GetDao(), QStringLiteral("codigofreteautomatico"), &T::CodigoFreteAutomatico);
}

double TController_Configuracao::Taxaentrega()
{
  return LePrimeiro(GetDao(), QStringLiteral("taxaentrega"), &T::Taxaentrega);
}

bool TController_Configuracao::Fechamentoautomaticobalcao()
{
  return LePrimeiro(GetDao(), QStringLiteral("fechamentoautomaticobalcao"), &T::Fechamentoautomaticobalcao);
}

QString TController_Configuracao::InformacoesAdicionais()
{
  return LePrimeiro(GetDao(), QStringLiteral("informacoesadicionais"), &T::InformacoesAdicionais);
}

QString TController_Configuracao::InformacoesFisco()
{
  return LePrimeiro(GetDao(), QStringLiteral("informacoesfisco"), &T::InformacoesFisco);
}

std::unique_ptr<TConfiguracao> TController_Configuracao::GetConfigDanfeNfce()
{
  auto dao = GetDao();
  dao->Campos({QStringLiteral("pdvexibirdescontoacrescimoitem"), QStringLiteral("pdvimprimiemumalinha"),
               QStringLiteral("pdvvisualizarimpressoes"), QStringLiteral("rel_largura"),
               QStringLiteral("rel_margemtopo"), QStringLiteral("rel_margemfundo"),
               QStringLiteral("rel_margemesquerda"), QStringLiteral("rel_margemdireita"),
               QStringLiteral("rel_danfcasasdecimais"), QStringLiteral("rel_larguralogo"),
               QStringLiteral("rel_algutalogo")})
      .Find(1);
  return dao->First();
}

QString TController_Configuracao::GetLogoDataString()
{
  db::Query q(DM1->GetConn());
  q.SetSQL(QStringLiteral("select pdvlogodanfe from configuracao"));
  q.Open();
  if (q.IsEmpty()) return {};
  const QByteArray bytes = q.FieldByName(QStringLiteral("pdvlogodanfe")).AsBytes();
  return bytes.isEmpty() ? QString() : QString::fromLatin1(bytes);
}

bool TController_Configuracao::ProdutoAgrupadoTablet()
{
  return LePrimeiro(GetDao(), QStringLiteral("produtoagrupadotablet"), &T::ProdutoAgrupadoTablet);
}

std::unique_ptr<TConfiguracao> TController_Configuracao::getConfigLocalizaProduto()
{
  auto dao = GetDao();
  dao->Campos({QStringLiteral("exibircodalternativoa"), QStringLiteral("exibircodalternativob"),
               QStringLiteral("exibircodalternativoc"), QStringLiteral("perquisarporreferencia"),
               QStringLiteral("trocarcaractereespecialcodigobarra")})
      .Find(0);
  return dao->First();
}

bool TController_Configuracao::UtilizarLocalizacaoRestaurante()
{
  return LePrimeiro(GetDao(), QStringLiteral("utilizarlocalizacaorestaurante"),
                    &T::Utilizarlocalizacaorestaurante);
}

bool TController_Configuracao::SequenciaUnificada()
{
  return LePrimeiro(GetDao(), QStringLiteral("sequenciaunificada"), &T::SequenciaUnificada);
}

bool TController_Configuracao::ZerarSequenciaDiaria()
{
  return LePrimeiro(GetDao(), QStringLiteral("zerarsequenciadiaria"), &T::ZerarSequenciaDiaria);
}

void TController_Configuracao::setZerarSequenciaDiaria(bool Zerar)
{
  GravaTodos(GetDao(), {NovoCampoValorBoolean(QStringLiteral("zerarsequenciadiaria"), Zerar, twIgual),
                        NovoCampoValorBoolean(QStringLiteral("zerarsequenciadiariabalcao"), Zerar, twIgual)});
}
