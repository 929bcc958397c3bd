#pragma once
// The till's hooks into the fiscal, order, comanda and printing routines that finishing and cancelling a
// sale call. Each is optional: while empty, the step does nothing (the line of the performance log is
// still written) and answers as written beside it.
#include "platform/rtl/bvGancho.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace bv::pdv {

// A table-or-comanda row as the kiosk import reads it.
struct TComandaMesa {
  bool Existe = false;
  QString Status; // "ABERTA" while its order is open
  int Codpedido = 0;
};
// One valid line of a comanda's order, add-on lines included (Sequenciaacrescimo 1 or more).
struct TItemComanda {
  int Sequencia = 0;
  int Codproduto = 0;
  double Quantidade = 0;
  double Valorunitario = 0;
  double Valortotal = 0;
  int Sequenciaacrescimo = 0;
};

} // namespace bv::pdv

namespace bv::pdv::ganchos {

using U = bv::TUsoGancho;

// --- Starting a sale ---
// True unless the drawer's cash reached the shop's maximum and no supervisor released the till (the
// refusal shows its own message). Empty: true.
inline Gancho<bool()> VerificaLimiteSangria{"VerificaLimiteSangria", U::Opcional};

// --- Cancelling an open sale ---
// Cancels a sale finished as a non-fiscal order and frees the till. Empty: nothing.
inline Gancho<void(int codvenda)> CancelaPedido{"CancelaPedido", U::Opcional};
// Voids the number of a sale in contingency and frees the till. Empty: nothing.
inline Gancho<void(int codvenda)> InutilizarNFCe{"InutilizarNFCe", U::Opcional};
// Voids the sale's NFC-e number at SEFAZ with a fresh issuing object (asks the justification); true when
// voided. Empty: false, the till stays on the sale.
inline Gancho<bool(int codvenda)> InutilizaVenda{"InutilizaVenda", U::Opcional};

// --- Paying a sale ---
// Opens the payment of the sale (the payment screen, whose "Fechar" finishes it). Empty: "Função Não
// Disponível!".
inline Gancho<void(int codvenda)> ChamaPagamento{"ChamaPagamento", U::Opcional};

// --- Finishing a sale ---
// Lists the sale's controlled medicines (pharmacies). Empty: nothing.
inline Gancho<void(int codvenda)> SolicitaReceituario{"SolicitaReceituario", U::Opcional};
// True when the sale was finished as a non-fiscal order. Empty: false (the sale gets its NFC-e).
inline Gancho<bool(int codvenda)> FinalizarComoPedido{"FinalizarComoPedido", U::Opcional};
// Configures the program's one issuing object at the first sale. Empty: nothing.
inline Gancho<void()> NFeSessao{"NFeSessao", U::Opcional};
// Issues the sale's NFC-e (online or in contingency); may move the sale to a new number, written back.
// True when the sale now has an NFC-e. Empty: false.
inline Gancho<bool(int& codvenda)> Transmitir{"TransmitirNFCe", U::Opcional};
// Prints the sale's DANFCe on the roll printer. Empty: nothing.
inline Gancho<void(int codvenda)> Imprimir80C{"Imprimir80C", U::Opcional};
// E-mails the sale's NFC-e to the customer, asking the address. Empty: nothing.
inline Gancho<void(int codvenda)> EnviarEmailNFCe{"EnviarEmailNFCe", U::Opcional};
// Finishes a comanda's order for the sale it was settled in (order marked finished with the sale's
// number, table freed, dashboard event). Empty: the order stays open.
inline Gancho<void(int codpedido, int codvenda)> FinalizaPedidoComanda{"FinalizaPedidoComanda", U::Opcional};
// The table-or-comanda row named nome (the number in decimal). Empty: no comanda is found.
inline Gancho<TComandaMesa(const QString& nome)> GetComanda{"GetComandaMesa", U::Opcional};
// The order's valid lines in order of insertion, add-on lines included. Empty: none.
inline Gancho<std::vector<TItemComanda>(int codpedido)> GetItensComanda{"GetItensComanda", U::Opcional};
// Turns a sale finished as a non-fiscal order into an NFC-e (new number, transmission, printing unless
// SemImprimir). Empty: nothing.
inline Gancho<void(int codvenda, bool NaoAtualizarDataHora, bool SemImprimir)> TransformaPedidoEmNFCe{
    "TransformaPedidoEmNFCe", U::Opcional};
// Prints the per-payment documents and the sale's slips. Empty: nothing is printed.
inline Gancho<void(int codvenda, bool ImprimirComprovanteTEF)> ImprimeRelatoriosVenda{"ImprimeRelatoriosVenda",
                                                                                      U::Opcional};
// Prints the promotion coupons recorded on the sale. Empty: nothing.
inline Gancho<void(int codvenda)> ImprimeCupomPromocional{"ImprimeCupomPromocional", U::Opcional};
// Opens the exchange-coupon window for the sale. Empty: nothing.
inline Gancho<void(int codvenda)> AbreCupomDeTroca{"AbreCupomDeTroca", U::Opcional};
// The sale's receipt rendered as PDF. Empty: no receipt e-mail is sent (logged as an error).
inline Gancho<QByteArray(int codvenda)> PDFCupomNormal{"PDFCupomNormal", U::Opcional};

} // namespace bv::pdv::ganchos
