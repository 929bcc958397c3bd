#pragma once
// The records the sale operations reach: the till row, the cash book, the receivables, the cheques and the
// cash movements (their records build on the sale's). Filled by the program start with the till's and the
// payment records' controllers;
// each routine works on the connection it is given, so it joins the operation's transaction.
#include "entities/sale/DTO.PgtoVenda.h"
#include "platform/rtl/bvGancho.h"

#include <QString>

namespace bv::db {
class Connection;
}

namespace bv::venda {

// What a new sale takes from its till; all zero or empty for a till without a row.
struct TDadosCaixa {
  int32_t Codcaixa = 0;
  int32_t Codmodeloserie = 0;
  QString Numerocaixa;
  int32_t Codmovimentoacumulado = 0;
  int32_t CodFuncionarioAberturaDia = 0;
};

} // namespace bv::venda

namespace bv::venda::ganchos {

using db::Connection;

// Filled by: entities/till (bv::LigaVendaAoCaixa)
inline Gancho<TDadosCaixa(int32_t codcaixa, Connection*)> DadosCaixa{"DadosCaixaVenda", TUsoGancho::Necessario};
// Whether the till issues in contingency; a till without a row raises.
// Filled by: entities/till (bv::LigaVendaAoCaixa)
inline Gancho<bool(int32_t codcaixa, bool HonraForcada, Connection*)> CaixaEmContingencia{
    "CaixaEmContingenciaVenda", TUsoGancho::Necessario};
// The till's sale in progress.
// Filled by: entities/till (bv::LigaVendaAoCaixa)
inline Gancho<void(int32_t codcaixa, int32_t codvenda, Connection*)> SetCodVendaCaixa{"SetCodVendaCaixa",
                                                                                      TUsoGancho::Necessario};

// Cash book: every entry of the payment line number, whatever its sale; the entries of the line under
// its sale lose both references; the entries of the old line move to the new line and sale.
// Filled by: entities/till (bv::LigaVendaAoCaixa)
inline Gancho<void(int32_t codpgtomovimentoecf, Connection*)> ExcluirLivroCaixaPorPagamento{
    "ExcluirLivroCaixaPorPagamento", TUsoGancho::Necessario};
// Filled by: entities/till (bv::LigaVendaAoCaixa)
inline Gancho<void(const TPgtoVenda&, Connection*)> DesvincularLivroCaixa{"DesvincularLivroCaixa",
                                                                          TUsoGancho::Necessario};
// Filled by: entities/till (bv::LigaVendaAoCaixa)
inline Gancho<void(int32_t novo, int32_t antigo, int32_t codvendanova, Connection*)> TransferirLivroCaixa{
    "TransferirLivroCaixa", TUsoGancho::Necessario};

// Receivables: the rows of the line under its sale deleted, or detached; the old line's rows moved.
// Filled by: entities/till (bv::LigaVendaAoCaixa)
inline Gancho<void(const TPgtoVenda&, Connection*)> ExcluirContasaReceberPorPagamento{
    "ExcluirContasaReceberPorPagamento", TUsoGancho::Necessario};
// Filled by: entities/till (bv::LigaVendaAoCaixa)
inline Gancho<void(const TPgtoVenda&, Connection*)> DesvincularContasaReceber{"DesvincularContasaReceber",
                                                                              TUsoGancho::Necessario};
// Filled by: entities/till (bv::LigaVendaAoCaixa)
inline Gancho<void(int32_t novo, int32_t antigo, int32_t codvendanova, Connection*)> TransferirContasaReceber{
    "TransferirContasaReceber", TUsoGancho::Necessario};

// Cheques: those of the line under its sale deleted, or detached; the old line's cheques moved, whatever
// their sale.
// Filled by: payment/records (bv::LigaPaymentRecords)
inline Gancho<void(const TPgtoVenda&, Connection*)> ExcluirChequesPorPagamento{"ExcluirChequesPorPagamento",
                                                                               TUsoGancho::Necessario};
// Filled by: payment/records (bv::LigaPaymentRecords)
inline Gancho<void(const TPgtoVenda&, Connection*)> DesvincularCheques{"DesvincularCheques", TUsoGancho::Necessario};
// Filled by: payment/records (bv::LigaPaymentRecords)
inline Gancho<void(int32_t novo, int32_t antigo, int32_t codvendanova, Connection*)> TransferirCheques{
    "TransferirCheques", TUsoGancho::Necessario};

// Cash movements: the sale's "Troco Solidário" rows deleted; every movement of a sale moved to another.
// Filled by: entities/till (bv::LigaVendaAoCaixa)
inline Gancho<void(int32_t codvenda, Connection*)> ExcluirTrocoSolidario{"ExcluirTrocoSolidario",
                                                                         TUsoGancho::Necessario};
// Filled by: entities/till (bv::LigaVendaAoCaixa)
inline Gancho<void(int32_t codvendanova, int32_t codvendaantiga, Connection*)> TransferirOperadorDeCaixa{
    "TransferirOperadorDeCaixa", TUsoGancho::Necessario};

} // namespace bv::venda::ganchos
