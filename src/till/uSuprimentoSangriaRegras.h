#pragma once
// The rules of the supply and withdrawal window (TFSuprimentoSangria): its captions, the value, the
// reason, the chart-of-accounts entry and the customer, and what "Confirmar" and "Cancelar" hand back.
// SolicitaDadosSuprimento and SolicitaDadosSangria prepare it, show it and read the answers.
#include "platform/db/Query.h"
#include "platform/rtl/Currency.h"
#include "platform/ui/bvPresenter.h"

#include <QString>

#include <vector>

namespace bv::pdv {

// One choice of a list: its key (0 for the empty row) and its text.
struct TItemEscolha {
  int32_t Codigo = 0;
  QString Texto;
};

} // namespace bv::pdv

class TSuprimentoSangriaRegras final : public bv::ui::PedidoJanela {
public:
  QString Janela() const override { return QStringLiteral("TFSuprimentoSangria"); }

  QString Titulo = QStringLiteral("Sangria");
  QString RotuloValor = QStringLiteral("Valor ");
  QString RotuloMotivo = QStringLiteral("Motivo");
  Currency Valor;
  QString Motivo;
  int32_t Conta = 0;   // codplanoconta, 0: none
  int32_t Cliente = 0; // codcliente, 0: none
  bool ContaHabilitada = true, ClienteHabilitado = true;
  std::vector<bv::pdv::TItemEscolha> Contas, Clientes; // the empty row first

  // "Confirmar" with the texts typed: a value in the Brazilian format ("1.500,00"; empty reads as 0). A
  // value that is no number is refused with "Valor Inválido!" and the window stays (false).
  bool Confirmar(const QString& TextoValor, const QString& TextoMotivo, int32_t conta, int32_t cliente);
  // "Cancelar" (or Esc): the value becomes 0.
  void Cancelar();
};

namespace bv::pdv {

// An amount as the operator types it, in the Brazilian format: "1.500,00", "1500,5", "1.500" (dots
// between groups of three digits group thousands); empty reads as 0. False for a text that is no number.
bool LeValorDigitado(const QString& Texto, Currency& Valor);

// The supply's window: value (starting at 0), reason, incoming account and customer; Conta and Cliente
// start at the values given. False when no window could be shown (Valor 0 then).
void SolicitaDadosSuprimento(Currency& Valor, QString& Motivo, int32_t& Conta, int32_t& Cliente);
// The withdrawal's window, pre-filled with Valor (the balance): nothing with fechamento; "Não há Saldo
// Suficiente Para Realizar Sangria" when the balance is not above 0 and it is shown. The account is the
// default and fixed, the customer off, unless criarcontasareceberaoinformarclientesangria.
void SolicitaDadosSangria(Currency& Valor, QString& Motivo, int32_t& Conta, bool fechamento, int32_t& Cliente);

// The chart of accounts' data module of the till: the incoming and the outgoing lists, each one empty row
// (while the chart has any row) and the accounts of that direction. Made on first use, kept for the run.
class TDMPlano_de_Contas {
public:
  TDMPlano_de_Contas();
  bv::db::Query QListaLoockupPlano_de_Contas_Entrada;
  bv::db::Query QListaLoockupPlano_de_Contas_Saida;
};
// The module, made when there is none yet; a failure is logged (module "Plano de Contas", table
// "planoconta", function "CriarDM") and told, and the answer is null.
TDMPlano_de_Contas* CriarDM();

// The chart-of-accounts entries of direction Tipo ("E" or "S") after one empty row, by description.
std::vector<TItemEscolha> ListaPlanoContas(const QString& Tipo);
// The incoming and the outgoing entries for the window. A failure is logged (module "Plano de Contas",
// table "planoconta", function "Lista") and told, and the list is empty: the request goes on.
std::vector<TItemEscolha> ListaEntrada();
std::vector<TItemEscolha> ListaSaida();
// The customers after one empty row, by name, read again at each request into TDMOperador.QListaCliente.
std::vector<TItemEscolha> ListaClientes();

} // namespace bv::pdv
