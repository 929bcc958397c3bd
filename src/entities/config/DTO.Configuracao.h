/*
 * Holds one row of general settings as plain public members, with no logic of its own. Each scalar
 * starts at zero or false and each string starts empty, so a new entity reads as everything
 * switched off. The mapping in the matching source file fills and stores these members, and leaves
 * many of them at those defaults when the database is MySQL.
 */
#pragma once
// The general settings row of the till (table configuracao; on MySQL the per-company row of config_empresas,
// shared with TConfiguracao2). Members in the order the mapping walks them.
#include "persistence/bvEntidade.h"

// A member counts as persistent only once the mapping names it; adding one here alone gives a
// value that is neither loaded nor saved.
class TConfiguracao final : public bv::TbvEntidade {
  // This macro has to declare the static Meta function that the source file defines, since nothing
  // else in the class does.
  BV_ENTIDADE
public:
  // The key on MySQL, where each company has its own row. PostgreSQL ignores it, so there it stays
  // 0 after a load.
  int32_t Empresa_id = 0;
  // The key on PostgreSQL, generated by the database. MySQL ignores it, so it can't be used to
  // tell whether a row was loaded there.
  int32_t CodConfiguracao = 0;
  bool Cancelamentotablet = false;
  bool Calculacomissao = false;
  bool Utilizarlocalizacaorestaurante = false;
  bool Localizacaoobrigatoria = false;
  int32_t Limitelocalizacao = 0;
  bool Utilizarentregatablet = false;
  // The first setting stored on both databases; the six above it are PostgreSQL only.
  bool Perguntaenviaproducao = false;
  bool Permitegarcomalterarmesa = false;
  double Taxaentrega = 0;
  bool Tipomesa = false;
  bool Informaqtdpessoasmesa = false;
  bool Fechamentoautomaticobalcao = false;
  bool Utilizarmultiplosprecospedidovenda = false;
  bool Alteracaoprecobalcao = false;
  bool Exibirestoquedispositivo = false;
  bool Clienteporvendedor = false;
  bool Alterarprecoprodutodispositivo = false;
  bool Utilizarvalormaxdescontoporvendedorapppedido = false;
  bool Ultilizarestoquenegativodispositovos = false;
  // PostgreSQL only, although the mapping gives it a column name for each database.
  bool AbreMesaRapida = false;
  bool RestCancelarMesaComSenha = false;
  // Stored on both databases, unlike the settings just before and after it.
  bool MotivoCancelamentoObrigatorio = false;
  bool ContingenciaForcada = false;
  bool UtilizarBaixaEstoqueRestaurante = false;
  bool UtilizaBaixaAutomaticaComposicao = false;
  bool EstoqueNegativo = false;
  bool ProdBaixarDireto = false;
  bool PdvVisualizarImpressoes = false;
  bool PdvExibirDescontoAcrescimoItem = false;
  bool PdvImprimiEmUmaLinha = false;
  bool ReduzirIcmsBasePisCofins = false;
  int32_t Rel_DanfCasasDecimais = 0;
  bool VenderReceitaProduto = false;
  double ComissaoPedido = 0;
  bool ImprimirGuiaCancelamento = false;
  bool PermitirLancarItensMesaConta = false;
  bool MesaFuncionario = false;
  bool GravarObsPedidoComandaMobile = false;
  bool ImprimeGuiaTransfMesa = false;
  // A yes/no flag, not an address. TConfiguracao2 has a separate Tef_Ip property with its own
  // column.
  bool TefIp = false;
  bool PdvRecargaCelular = false;
  QString CodigoFreteAutomatico;
  QString InformacoesAdicionais;
  QString InformacoesFisco;
  bool ProdutoAgrupadoTablet = false;
  bool ExibirCodAlternativoA = false;
  bool ExibirCodAlternativoB = false;
  bool ExibirCodAlternativoC = false;
  bool PerquisarPorReferencia = false;
  bool TrocarCaractereEspecialCodigobarra = false;
  bool InsereLivroCaixaPedidoBalcao = false;
  bool BaixarPedidoImportadoLc = false;
  // The Rel_ sizes and margins from here on are PostgreSQL only, so code that uses them has to
  // cope with 0 on MySQL.
  int32_t Rel_largura = 0;
  int32_t Rel_margemtopo = 0;
  int32_t Rel_margemfundo = 0;
  int32_t Rel_margemesquerda = 0;
  int32_t Rel_margemdireita = 0;
  int32_t Rel_LarguraLogo = 0;
  int32_t Rel_AlgutaLogo = 0;
  bool SequenciaUnificada = false;
  bool ZerarSequenciaDiaria = false;
  bool Zerarsequenciadiariabalcao = false;
  // From here to the end, every setting is stored on both databases.
  bool UtilizarCampo1 = false;
  bool UtilizarCampo2 = false;
  QString NomeCampo1;
  QString NomeCampo2;
  bool PdvUtilizaDescontoCodBarras = false;
  bool pdvcodbarrabalancapreco = false;
  bool pdvcodbarrabalancaseisdigitospreco = false;
};
