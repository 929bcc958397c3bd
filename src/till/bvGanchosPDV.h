#pragma once
// The till's hooks into the routines of the parts of the program above it (kiosk, import, pharmacy,
// receivables, order route, card payments, printouts, backup). Each is optional: while empty, the step
// does nothing (the line of the performance log is still written) and answers as written beside it.
#include "platform/rtl/bvGancho.h"
#include "platform/ui/bvJanelasPedidas.h"

#include <QString>

#include <functional>

namespace bv::db {
class Connection;
}

namespace bv::pdv::ganchos {

using U = bv::TUsoGancho;

// --- The main window's first showing ---
// The kiosk's start screen, shown modally. Empty: nothing is shown and the start goes on.
// Filled by: kiosk (bv::LigaKiosk)
inline Gancho<void()> ChamaPrincipalAutoAtendimento{"ChamaPrincipalAutoAtendimento", U::Opcional};

// --- Commands of the main window's keys and touch buttons that other parts of the program answer ---
// Each shows its window or runs its command. Empty: "Função Não Disponível!".
// Filled by: maintenance/ui (bv::LigaMaintenanceUi)
inline Gancho<void()> MostraSuporte{"MostraSuporte", U::Opcional};                     // Ctrl+S, modal
// Filled by: tables/import (bv::LigaTablesImport)
inline Gancho<void()> ChamaImportacao{"ChamaImportacao", U::Opcional};                 // F5
// Filled by: pharmacy (bv::LigaPharmacy)
inline Gancho<void()> ChamaListaFP{"ChamaListaFP", U::Opcional};                       // Ctrl+F
// Filled by: payment/receivables (bv::LigaReceivables)
inline Gancho<void()> AbreContasAReceber{"AbreContasAReceber", U::Opcional};           // F9

// --- Cancelling an open sale ---
// Cancels a sale finished as a non-fiscal order and frees the till. Empty: nothing.
// Filled by: tables/orderroute (bv::LigaTablesOrderRoute)
inline Gancho<void(int codvenda)> CancelaPedido{"CancelaPedido", U::Opcional};

// --- Paying a sale ---
// Opens the payment of the sale (the payment screen, whose "Fechar" finishes it). Empty: "Função Não
// Disponível!".
// Filled by: payment/road (bv::LigaPaymentRoad)
inline Gancho<void(int codvenda)> ChamaPagamento{"ChamaPagamento", U::Opcional};

// --- Finishing a sale ---
// What the list of a sale's controlled medicines collected: nothing of it is written while the list is on
// screen. Completo: every one has its prescription and batches for its whole quantity, however the list
// was left. Grava writes it all on the connection, inside the transaction of the sale's finishing rows
// (empty: nothing to write).
struct TReceituarioColetado {
  bool Completo = true;
  std::function<void(bv::db::Connection*)> Grava;
};
// The prescription book's data module, when the program start did not make it (a pharmacy's main window).
// Filled by: pharmacy (bv::LigaPharmacy)
inline Gancho<void()> CriarDMReceituario{"CriarDMReceituario", U::Opcional};
// Lists the sale's controlled medicines (pharmacies) for their prescriptions and batches. Empty: complete,
// nothing to write.
// Filled by: pharmacy (bv::LigaPharmacy)
inline Gancho<TReceituarioColetado(int codvenda)> SolicitaReceituario{"SolicitaReceituario", U::Opcional};
// True when every controlled medicine of the sale has its prescription and batches stored (nothing asked).
// Empty: true.
// Filled by: pharmacy (bv::LigaPharmacy)
inline Gancho<bool(int codvenda)> ReceituarioCompleto{"ReceituarioCompleto", U::Opcional};
// A sale that carries a Farmácia Popular request: its authorisation confirmed at the programme's service;
// false (the message shown) keeps the sale open. Empty: true.
// Filled by: pharmacy (bv::LigaPharmacy)
inline Gancho<bool(int codvenda)> ConfirmaFarmaciaPopular{"ConfirmaFarmaciaPopular", U::Opcional};
// A sale ended without its document (its NFC-e cancelled or its number voided): the confirmed Farmácia
// Popular authorisation it carried is reversed, once. Empty: nothing.
// Filled by: pharmacy (bv::LigaPharmacy)
inline Gancho<void(int codvenda)> EstornaFarmaciaPopular{"EstornaFarmaciaPopular", U::Opcional};
// True when the sale was finished as a non-fiscal order. Empty: false (the sale gets its NFC-e).
// Filled by: tables/orderroute (bv::LigaTablesOrderRoute)
inline Gancho<bool(int codvenda)> FinalizarComoPedido{"FinalizarComoPedido", U::Opcional};
// Turns a sale finished as a non-fiscal order into an NFC-e (new number, transmission, printing unless
// SemImprimir). Empty: nothing.
// Filled by: tables/orderroute (bv::LigaTablesOrderRoute)
inline Gancho<void(int codvenda, bool NaoAtualizarDataHora, bool SemImprimir)> TransformaPedidoEmNFCe{
    "TransformaPedidoEmNFCe", U::Opcional};
// The finished sale's card transactions: their receipts printed when ImprimirComprovanteTEF, then
// confirmed; true when it printed them. Empty: nothing (the receipts go with the sale's documents).
// Filled by: tef/pdv (bv::LigaTefPdv)
inline Gancho<bool(int codvenda, bool ImprimirComprovanteTEF)> FinalizaTEFVenda{"FinalizaTEFVenda", U::Opcional};
// Prints the per-payment documents and the sale's slips. Empty: nothing is printed.
// Filled by: till/reports (bv::LigaTillReports)
inline Gancho<void(int codvenda, bool ImprimirComprovanteTEF)> ImprimeRelatoriosVenda{"ImprimeRelatoriosVenda",
                                                                                      U::Opcional};
// Prints the promotion coupons recorded on the sale. Empty: nothing.
// Filled by: till/reports (bv::LigaTillReports)
inline Gancho<void(int codvenda)> ImprimeCupomPromocional{"ImprimeCupomPromocional", U::Opcional};

// --- Printouts of the till operations (reprints, exchange coupons) ---
// Each prints the document of one payment line, or of the sale. Empty: "Função Não Disponível!" where the
// operator asked for it.
// Filled by: till/reports (bv::LigaTillReports)
inline Gancho<void(int codcupomdetroca)> ImprimeCupomDeTroca{"ImprimeCupomDeTroca", U::Opcional};
// Filled by: till/reports (bv::LigaTillReports)
inline Gancho<void(int codpgtomovimentoecf)> ImprimeComprovanteTEF{"ImprimeComprovanteTEF", U::Opcional};
// Filled by: till/reports (bv::LigaTillReports)
inline Gancho<void(int codpgtomovimentoecf)> ImprimeCheque{"ImprimeCheque", U::Opcional};
// Filled by: till/reports (bv::LigaTillReports)
inline Gancho<void(int codpgtomovimentoecf)> ImprimeGuiaCheque{"ImprimeGuiaCheque", U::Opcional};
// Filled by: till/reports (bv::LigaTillReports)
inline Gancho<void(int codpgtomovimentoecf)> ImprimePromissoria{"ImprimePromissoria", U::Opcional};
// Filled by: till/reports (bv::LigaTillReports)
inline Gancho<void(int codvenda)> ImprimeEntrega{"ImprimeEntrega", U::Opcional};
// Prints the cancellation guide of a sale whose contingency note was voided (asking "Imprimir NFC-e ?"
// first when so configured). Empty: nothing is printed.
// Filled by: till/reports (bv::LigaTillReports)
inline Gancho<void(int codvenda)> ImprimeGuiaCancelamento{"ImprimeGuiaCancelamento", U::Opcional};
// Prints a sale finished as a non-fiscal order. Empty: "Função Não Disponível!".
// Filled by: till/reports (bv::LigaTillReports)
inline Gancho<void(int codvenda)> ImprimePedidoPDV{"ImprimePedidoPDV", U::Opcional};
// The TEF mobile top-up, stored with its cash movement. Empty: "Função Não Disponível!".
// Filled by: payment/receivables (bv::LigaReceivables)
inline Gancho<void()> RecargaCelularTEF{"RecargaCelularTEF", U::Opcional};
// The database backup made when the program is left (configuracao.bkpaofecharpdv). Empty: logged, no backup.
// Filled by: maintenance (bv::LigaMaintenance)
inline Gancho<void()> EfetuaCopiaSeguranca{"EfetuaCopiaSeguranca", U::Opcional};

// --- Shift reports (the shift end, the supervisor menu's balance and reprint, the sales viewer) ---
// Prints the end-of-shift report of the shift (and exports and e-mails it at a shift end). Empty: nothing.
// Filled by: till/reports (bv::LigaTillReports)
inline Gancho<void(int codmovimentoacumulado, bool Imprime)> ImprimeFechamentoOperador{"ImprimeFechamentoOperador",
                                                                                        U::Opcional};
// The balance report of the shift open on this till. Empty: "Função Não Disponível!".
// Filled by: till/reports (bv::LigaTillReports)
inline Gancho<void()> VerificaSaldoOperador{"VerificaSaldoOperador", U::Opcional};
// The shift-end reprint window. Empty: "Função Não Disponível!".
// Filled by: till/reports (bv::LigaTillReports)
inline Gancho<void()> AbreReimprimirOperador{"AbreReimprimirOperador", U::Opcional};
// The general movement report window of the till. Empty: "Função Não Disponível!".
// Filled by: till/reports (bv::LigaTillReports)
inline Gancho<void(int codcaixa)> AbreRelMovimentacaoGeral{"AbreRelMovimentacaoGeral", U::Opcional};

// The windows the sale routines ask of the presenter; their handlers are installed by till/ui's
// bv::LigaTillUi.
inline bv::ui::JanelaPedida JanelaSolicitaCPFVenda{"TFSolicitaCPFVenda"};
inline bv::ui::JanelaPedida JanelaAbrirImagem{"opdCarregarImagem"};
inline bv::ui::JanelaPedida JanelaSelecionaVendedor{"TFSelecionaVendedor"};
inline bv::ui::JanelaPedida JanelaSelecionaPrecoProduto{"TFSelecionaPrecoProduto"};
inline bv::ui::JanelaPedida JanelaInformaValoresProduto{"TFInformaValoresProduto"};
inline bv::ui::JanelaPedida JanelaCancelamentoProduto{"TFCancelamentoProduto"};
// The sales viewer's windows of a finished order's payment and a sale's responsible employee
// (TPedidoTrocarPagamentoPDVPedido, TPedidoSelecionaResponsavel); shown by tables/orderroute/ui
// (bv::LigaTablesOrderRouteUi).
inline bv::ui::JanelaPedida JanelaTrocarPagamentoPDVPedido{"TFTrocarPagamentoPDVPedido"};
inline bv::ui::JanelaPedida JanelaSelecionaResponsavel{"TFSelecionaResponsavel"};
// The viewer's order selection (TPedidoSelecionarPDVPedido); shown by tables/orderroute/ui
// (bv::LigaTablesOrderRouteUi).
inline bv::ui::JanelaPedida JanelaSelecionarPDVPedido{"TFSelecionarPDVPedido"};
// The till commands' windows (the look-ups, item dialogs, viewer and configuration belong to other parts
// of the program; till/ui shows the exchange coupon, reprint, import, credit and gift-list windows).
inline bv::ui::JanelaPedida JanelaAlteraPrecoProdutoVendido{"TFAlteraPrecoProdutoVendido"};
inline bv::ui::JanelaPedida JanelaDescAcrescProduto{"TFDescAcrescProduto"};
inline bv::ui::JanelaPedida JanelaConferenciaItensVenda{"TFConferenciaItensVenda"};
inline bv::ui::JanelaPedida JanelaConfiguraCor{"TFConfiguraCor"};
inline bv::ui::JanelaPedida JanelaConsultaCodigo{"TFConsultaCodigo"};
inline bv::ui::JanelaPedida JanelaConsulta{"TFConsulta"};
inline bv::ui::JanelaPedida JanelaConsultaProduto2{"TFConsultaProduto2"};
inline bv::ui::JanelaPedida JanelaVisualizarVendas{"TFVisualizarVendas"};
inline bv::ui::JanelaPedida JanelaConfiguracaoMinima{"TFConfiguracaoMinima"};
inline bv::ui::JanelaPedida JanelaConfiguracao{"TFConfiguracao"};
inline bv::ui::JanelaPedida JanelaReimprimirGerencial{"TFReimprimirGerencial"};
inline bv::ui::JanelaPedida JanelaCupomDeTroca{"TFCupomDeTroca"};
inline bv::ui::JanelaPedida JanelaItensImportarCupomAnterior{"TFItensImportarCupomAnterior"};
inline bv::ui::JanelaPedida JanelaConsultaCliente{"TFConsultaCliente"};
inline bv::ui::JanelaPedida JanelaInformarItensPresente{"TFInformarItensPresente"};
inline bv::ui::JanelaPedida JanelaSelecionaItemCancelar{"TFSelecionaItemProdutoVendaCancelar"};
inline bv::ui::JanelaPedida JanelaSelecionaAdicionais{"TFSelecionaAdicionais"};
inline bv::ui::JanelaPedida JanelaListaLoteProduto{"TFListaLoteProduto"};
inline bv::ui::JanelaPedida JanelaLoteProdutoVenda{"TFLoteProdutoVenda"};
inline bv::ui::JanelaPedida JanelaPesquisaLoteReceituario{"TFPesquisaLoteReceituario"};

} // namespace bv::pdv::ganchos
