#pragma once
// The rules of the quick customer registration (TFCadastroClienteUtil) over the row it was handed: what
// refuses the row, and the row applied with its outcome.
#include "frame/uPedidosJanela.h"

#include <QString>

class TCadastroClienteRegras {
public:
  // The message that refuses the current row, empty when it may be saved: a name is needed; a CPF or
  // CNPJ, when typed, must be valid.
  static QString Valida(bv::db::Query& TabCliente);
  // Refused: its message (ExibeMensagem), false. Otherwise the document stored formatted, the row
  // applied, CodCliente its codcliente and confirmou true.
  static bool Confirma(TPedidoCadastroCliente& Pedido);
};
