#pragma once
// The general settings, read one column at a time on every use (no cache).
#include "entities/config/DTO.Configuracao.h"
#include "persistence/bvDAO.h"

#include <memory>

namespace bv::db {
class Query;
}

class TController_Configuracao {
public:
  TController_Configuracao() = delete;

  // On the connection given, or the default one.
  static bv::ibvDAO<TConfiguracao> GetDao(bv::db::Connection* conn = nullptr);
  // Writers: every row. An empty table is left as it is.
  static void SetContingenciaForcada(bool aValue);
  // Readers of one column: a table without its row raises EConfiguracaoAusente.
  static bool EmContingenciaForcada();
  static bool ReduzirIcmsBasePisCofins();
  static bool BaixaEstoqueRestaurante(bv::db::Connection* conn = nullptr);
  static bool BaixaComposicao(bv::db::Connection* conn = nullptr);
  static bool EstoqueNegativo();
  static bool ProdBaixarDireto();
  static bool CalculaComissao(bv::db::Connection* conn = nullptr);
  static double ComissaoPedido(bv::db::Connection* conn = nullptr);
  static bool PdvVisualizarImpressoes();
  static bool VenderReceitaProduto();
  static bool ImprimirGuiaCancelamento();
  static bool PermitirLancarItensMesaConta();
  static bool MesaFuncionario();
  static bool GravarObsPedidoComandaMobile();
  static bool ImprimeGuiaTransfMesa();
  static bool TefIp();
  static bool PdvRecargaCelular();
  static QString CodigoFreteAutomatico();
  static double Taxaentrega();
  static bool Fechamentoautomaticobalcao();
  static QString InformacoesAdicionais();
  static QString InformacoesFisco();
  // The eleven receipt-layout columns of the first row (defaults when there is none); owned by the caller.
  static std::unique_ptr<TConfiguracao> GetConfigDanfeNfce();
  // The receipt logo (column pdvlogodanfe): its bytes, one character per byte; empty when there is none.
  static QString GetLogoDataString();
  // That logo and configuracao2's item font size of the receipt (0 when not set), in one read.
  struct TConfiguracaoCupom {
    int32_t PdvTamanhoFonteProdutoCupom = 0;
    QString Logo;
  };
  static TConfiguracaoCupom GetConfiguracaoCupom();
  // Its statement set on `q` (to go in a pipeline), and what it read once `q` is open.
  static void ConsultaConfiguracaoCupom(bv::db::Query& q);
  static TConfiguracaoCupom ConfiguracaoCupomLida(bv::db::Query& q);
  static bool ProdutoAgrupadoTablet();
  // The five product-search columns of the first row (every row is loaded); owned by the caller.
  static std::unique_ptr<TConfiguracao> getConfigLocalizaProduto(bv::db::Connection* conn = nullptr);
  static bool UtilizarLocalizacaoRestaurante();
  static bool SequenciaUnificada();
  static bool ZerarSequenciaDiaria();
  static void setZerarSequenciaDiaria(bool Zerar);
};
