#pragma once
// The rules of the quick customer registration (TFCadastroClienteUtil) over the row it was handed: what
// refuses the row, and the row applied with its outcome.
#include "frame/uPedidosJanela.h"
#include "persistence/bvEntidade.h"

#include <QString>

// The settings of the registration, read from the database the row belongs to (the server's offline).
struct TConfigCadastroCliente final : bv::TbvEntidade {
  BV_ENTIDADE
  bool CamposFacultativos = true; // only the name is required (the online window only)
  bool NascimentoObrigatorio = false;
  bool TelefoneObrigatorio = false;
  bool ExibeCodFicha = false;
  static TConfigCadastroCliente Le(bv::db::Connection* conn, bool Offline);
};

class TCadastroClienteRegras {
public:
  // The message that refuses the current row, empty when it may be saved: a name is needed; a CPF or
  // CNPJ, when typed, must be valid.
  static QString Valida(bv::db::Query& TabCliente);
  // The same with the settings: unless only the name is required, name, address, number, neighbourhood,
  // a city and a CEP of 8 digits, and the date of birth and phone when the settings ask for them
  // ("Cadastro Incompleto, Verifique os Campos em Negrito e Tente Novamente!").
  static QString Valida(bv::db::Query& TabCliente, const TConfigCadastroCliente& c);
  // "CNPJ/CPF Já Cadastrado." when another customer of the row's database holds the document, stored
  // formatted (online: at the start of the stored text, in any letter case) or bare; empty otherwise (also
  // for no document).
  static QString DocumentoDuplicado(bv::db::Query& TabCliente, bool Offline = false);
  // The next card number of the row's database: the highest plus 1.
  static int32_t ProximoCodFicha(bv::db::Connection* conn);
  // A new row as the window shows it: online in the emitter's city; with the card number shown, the
  // next card number.
  static void PreparaNovo(TPedidoCadastroCliente& Pedido);
  // Refused by the settings the window took when shown: its message (ExibeMensagem), false. Otherwise
  // the document stored formatted, the row applied, "Operação Realizada Com Sucesso!", CodCliente its
  // codcliente and confirmou true.
  static bool Confirma(TPedidoCadastroCliente& Pedido, const TConfigCadastroCliente& Config);
};
