#pragma once
// The end-of-shift and balance reports of an operator shift on the till's roll printer, in the model the
// till chooses (caixa.modelo_fechamento: "Modelo 01" and its variants, "Modelo 02/03/04 - ..."), with the
// optional lists of the products sold and the items cancelled in the shift. The shift end, the balance of
// the supervisor menu and the reprint window call ImprimeFechamentoOperador.
#include "platform/report/bvRelatorio.h"

#include <QString>

#include <vector>

namespace bv::db {
class Connection;
}

namespace bv::relatorios {

// The number after "Modelo " and before " - "; -1 when either is missing or no digits lie between.
int NumeroModeloFechamento(const QString& modelo);

enum class TLayoutFechamento {
  Desconhecido,
  Operador,          // model 01, plain
  OperadorLC,        // model 01 with the manual cash book
  OperadorReceber,   // model 01 with receivables
  OperadorLCReceber, // model 01 with receivables and the manual cash book
  OperadorConferencia, // model 01 with the counted amounts
  Modelo02,
  Modelo03,
  Modelo04,
};

struct TOpcoesFechamento {
  bool ContasAReceber = false;   // configuracao.pdvcontasareceber
  bool SaldoLivroCaixa = false;  // configuracao.pdvusarsaldolivrocaixasangria
  bool AsCegas = false;          // configuracao2.pdvfechamentoascegas
};

// The layout of a till's model text. "Modelo 01" (also followed by " - " and a description) is the model-01
// family chosen by the settings; 2, 3 and 4 their models; anything else is Desconhecido.
TLayoutFechamento EscolheLayoutFechamento(const QString& modelo, const TOpcoesFechamento& opcoes);

// The reports of a shift, in printing order: the shift report (none for an unknown model) and, as the
// settings ask, the products sold and the items cancelled. The title reads "FECHAMENTO DE OPERADOR" for
// an ended shift and "CONFERÊNCIA DE OPERADOR" with the current time while it runs. Raises bv::Exception
// for a shift that does not exist.
struct TRelatoriosFechamento {
  std::vector<bv::report::Relatorio> Relatorios;
  QString ModeloDesconhecido; // the model text when it names no known model
  QString Caixa;              // numerocaixa of the shift's till
};
TRelatoriosFechamento MontaFechamentoOperador(int codmovimentoacumulado, bv::db::Connection* conexao = nullptr);

// Prints (when Imprime) every report of the shift through the station's printer or preview; at a shift
// end (DMOperador->Fechamento) each is also exported as PDF and handed to DMOperador->EnviarEmail. An
// unknown model is shown and logged, naming the model; the item lists still follow.
void ImprimeFechamentoOperador(int codmovimentoacumulado, bool Imprime);

// The balance of the shift open on this station's till (the supervisor menu's "Verificar Saldo
// Operador"): its report printed, never e-mailed. Nothing without an open shift.
void VerificaSaldoOperador();

// Sets the title memos (mTituloRelatorio, mDataFinal) for an ended or a running shift.
void AjustaTituloFechamento(bv::report::Relatorio& relatorio, bool encerrado);

} // namespace bv::relatorios
