#include "tables/import/uGerarVendaMesa.h"

#include "entities/config/Controller.Configuracao2.h"
#include "entities/order/Controller.Mesa.h"
#include "entities/sale/Controller.Venda.h"
#include "persistence/bvConexao.h"
#include "platform/db/DbError.h"
#include "platform/rtl/Exceptions.h"
#include "till/UPDV.h"

std::unique_ptr<TPedido> TController_MesaVenda::GerarVenda(int32_t CodCaixa, int32_t CodPedido, bool UsarDataPedido,
                                                           bool ExibeStatus, bool Imprimir, bool ValidarProdutos,
                                                           const QString& CPF, const QString& Nome,
                                                           const TProgressoNFCe& OnProgresso, bv::db::Connection* conn)
{
  try {
    bv::db::Connection* c = bv::ConexaoOuPadrao(conn, QStringLiteral("TController_Mesa.GerarVenda"));
    const auto pedido = TController_Mesa::GetPedido(CodPedido, c);
    int32_t caixa = CodCaixa;
    if (caixa < 1) {
      auto cfg = TController_Configuracao2::GetDao(c);
      cfg->Campos({&TConfiguracao2::App_Codcaixa}).Find(1);
      caixa = cfg->First()->App_Codcaixa;
    }
    int32_t codvenda = pedido->CodVenda;
    if (codvenda > 0) {
      if (!CPF.trimmed().isEmpty()) {
        TController_Venda::LimpaCliente(codvenda, c);
        TController_Venda::SetConsumidor(codvenda, Nome.trimmed().left(45), CPF, c);
      }
    } else {
      if (OnProgresso) OnProgresso(0, QStringLiteral("Gerando a venda da mesa"));
      codvenda = TController_Venda::GerarVendaMesa(caixa, CodPedido, UsarDataPedido, ValidarProdutos, CPF, Nome, c);
      TController_Mesa::SetCodVenda(CodPedido, codvenda, c);
    }
    if (OnProgresso) OnProgresso(0, QStringLiteral("Venda ") + QString::number(codvenda));
    TbvNFe nfe(c, ExibeStatus);
    nfe.OnProgresso = OnProgresso;
    if (UsarDataPedido) nfe.NaoAtualizarDataHora = true;
    if (!TPDV::ReceituarioPermiteEmissao(codvenda) || !nfe.TransmitirOuEmitida(codvenda, false)) return nullptr;
    TController_Mesa::SetCodVenda(CodPedido, codvenda, c);
    if (Imprimir) nfe.Imprimir80C(codvenda);
    return TController_Mesa::GetPedido(CodPedido, c);
  } catch (const std::exception& e) {
    bv::db::Relanca(e, QString::fromUtf8(e.what()));
  }
}
