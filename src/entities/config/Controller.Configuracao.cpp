#include "entities/config/Controller.Configuracao.h"

#include "entities/config/ConfigFormas.h"
#include "platform/db/Query.h"

using namespace bv;
using namespace bv::config;
using T = TConfiguracao;

ibvDAO<TConfiguracao> TController_Configuracao::GetDao(db::Connection* conn)
{
  return NewDAO<TConfiguracao>(conn, true);
}

void TController_Configuracao::SetContingenciaForcada(bool aValue)
{
  GravaTodos(GetDao(), {CampoValor(&T::ContingenciaForcada, aValue)});
}

bool TController_Configuracao::EmContingenciaForcada()
{
  return LePrimeiro(GetDao(), &T::ContingenciaForcada);
}

bool TController_Configuracao::ReduzirIcmsBasePisCofins()
{
  return LePrimeiro(GetDao(), &T::ReduzirIcmsBasePisCofins);
}

bool TController_Configuracao::BaixaEstoqueRestaurante(db::Connection* conn)
{
  return LePrimeiro(GetDao(conn), &T::UtilizarBaixaEstoqueRestaurante);
}

bool TController_Configuracao::BaixaComposicao(db::Connection* conn)
{
  return LePrimeiro(GetDao(conn), &T::UtilizaBaixaAutomaticaComposicao);
}

bool TController_Configuracao::EstoqueNegativo()
{
  return LePrimeiro(GetDao(), &T::EstoqueNegativo);
}

bool TController_Configuracao::ProdBaixarDireto()
{
  return LePrimeiro(GetDao(), &T::ProdBaixarDireto);
}

bool TController_Configuracao::CalculaComissao(db::Connection* conn)
{
  return LePrimeiro(GetDao(conn), &T::Calculacomissao);
}

double TController_Configuracao::ComissaoPedido(db::Connection* conn)
{
  return LePrimeiro(GetDao(conn), &T::ComissaoPedido);
}

bool TController_Configuracao::PdvVisualizarImpressoes()
{
  return LePrimeiro(GetDao(), &T::PdvVisualizarImpressoes);
}

bool TController_Configuracao::VenderReceitaProduto()
{
  return LePrimeiro(GetDao(), &T::VenderReceitaProduto);
}

bool TController_Configuracao::ImprimirGuiaCancelamento()
{
  return LePrimeiro(GetDao(), &T::ImprimirGuiaCancelamento);
}

bool TController_Configuracao::PermitirLancarItensMesaConta()
{
  return LePrimeiro(GetDao(), &T::PermitirLancarItensMesaConta);
}

bool TController_Configuracao::MesaFuncionario()
{
  return LePrimeiro(GetDao(), &T::MesaFuncionario);
}

bool TController_Configuracao::GravarObsPedidoComandaMobile()
{
  return LePrimeiro(GetDao(), &T::GravarObsPedidoComandaMobile);
}

bool TController_Configuracao::ImprimeGuiaTransfMesa()
{
  return LePrimeiro(GetDao(), &T::ImprimeGuiaTransfMesa);
}

bool TController_Configuracao::TefIp()
{
  return LePrimeiro(GetDao(), &T::TefIp);
}

bool TController_Configuracao::PdvRecargaCelular()
{
  return LePrimeiro(GetDao(), &T::PdvRecargaCelular);
}

QString TController_Configuracao::CodigoFreteAutomatico()
{
  return LePrimeiro(GetDao(), &T::CodigoFreteAutomatico);
}

double TController_Configuracao::Taxaentrega()
{
  return LePrimeiro(GetDao(), &T::Taxaentrega);
}

bool TController_Configuracao::Fechamentoautomaticobalcao()
{
  return LePrimeiro(GetDao(), &T::Fechamentoautomaticobalcao);
}

QString TController_Configuracao::InformacoesAdicionais()
{
  return LePrimeiro(GetDao(), &T::InformacoesAdicionais);
}

QString TController_Configuracao::InformacoesFisco()
{
  return LePrimeiro(GetDao(), &T::InformacoesFisco);
}

std::unique_ptr<TConfiguracao> TController_Configuracao::GetConfigDanfeNfce()
{
  auto dao = GetDao();
  dao->Campos({&T::PdvExibirDescontoAcrescimoItem, &T::PdvImprimiEmUmaLinha, &T::PdvVisualizarImpressoes,
               &T::Rel_largura, &T::Rel_margemtopo, &T::Rel_margemfundo, &T::Rel_margemesquerda,
               &T::Rel_margemdireita, &T::Rel_DanfCasasDecimais, &T::Rel_LarguraLogo, &T::Rel_AlgutaLogo})
      .Find(1);
  return dao->First();
}

namespace {
QString Logo(db::Query& q)
{
  const QByteArray bytes = q.FieldByName(QStringLiteral("pdvlogodanfe")).AsBytes();
  return bytes.isEmpty() ? QString() : QString::fromLatin1(bytes);
}
} // namespace

QString TController_Configuracao::GetLogoDataString()
{
  // The logo column is read by these statements only, so the mapping leaves it out.
  db::Query q(ConexaoOuPadrao(nullptr, T::Meta().ClassName));
  q.SetSQL(QStringLiteral("select pdvlogodanfe from configuracao"));
  q.Open();
  if (q.IsEmpty()) return {};
  return Logo(q);
}

TController_Configuracao::TConfiguracaoCupom TController_Configuracao::GetConfiguracaoCupom()
{
  db::Query q(ConexaoOuPadrao(nullptr, T::Meta().ClassName));
  ConsultaConfiguracaoCupom(q);
  q.Open();
  return ConfiguracaoCupomLida(q);
}

void TController_Configuracao::ConsultaConfiguracaoCupom(db::Query& q)
{
  q.SetSQL(QStringLiteral("select coalesce((select c2.pdvtamanhofonteprodutocupom from configuracao2 c2 limit 1), 0) "
                          "as pdvtamanhofonteprodutocupom, (select c.pdvlogodanfe from configuracao c limit 1) as "
                          "pdvlogodanfe"));
}

TController_Configuracao::TConfiguracaoCupom TController_Configuracao::ConfiguracaoCupomLida(db::Query& q)
{
  return {q.FieldByName(QStringLiteral("pdvtamanhofonteprodutocupom")).AsInteger(), Logo(q)};
}

bool TController_Configuracao::ProdutoAgrupadoTablet()
{
  return LePrimeiro(GetDao(), &T::ProdutoAgrupadoTablet);
}

std::unique_ptr<TConfiguracao> TController_Configuracao::getConfigLocalizaProduto(db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->Campos({&T::ExibirCodAlternativoA, &T::ExibirCodAlternativoB, &T::ExibirCodAlternativoC,
               &T::PerquisarPorReferencia, &T::TrocarCaractereEspecialCodigobarra})
      .Find(0);
  return dao->First();
}

bool TController_Configuracao::UtilizarLocalizacaoRestaurante()
{
  return LePrimeiro(GetDao(), &T::Utilizarlocalizacaorestaurante);
}

bool TController_Configuracao::SequenciaUnificada()
{
  return LePrimeiro(GetDao(), &T::SequenciaUnificada);
}

bool TController_Configuracao::ZerarSequenciaDiaria()
{
  return LePrimeiro(GetDao(), &T::ZerarSequenciaDiaria);
}

void TController_Configuracao::setZerarSequenciaDiaria(bool Zerar)
{
  GravaTodos(GetDao(), {CampoValor(&T::ZerarSequenciaDiaria, Zerar),
                        CampoValor(&T::Zerarsequenciadiariabalcao, Zerar)});
}
