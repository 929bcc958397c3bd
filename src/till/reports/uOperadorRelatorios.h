#pragma once
// The end-of-shift and balance reports of an operator shift on the till's roll printer, in the model the
// till chooses (caixa.modelo_fechamento: "Modelo 01" and its variants, "Modelo 02/03/04 - ..."), with the
// optional lists of the products sold and the items cancelled in the shift. The shift end, the balance of
// the supervisor menu and the reprint window call ImprimeFechamentoOperador.
#include "platform/report/bvRelatorio.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace bv::db {
class Connection;
class Query;
}

namespace bv::relatorios {

// A shift as its reports read it (QMovimentoAcumulado with its till, and the shop's header), and the
// datasets of the reports, each opened for the shift when asked for. Raises bv::Exception for a shift
// that does not exist.
struct TDadosFechamento {
  TDadosFechamento(int codmovimentoacumulado, bv::db::Connection* conexao = nullptr);

  bv::db::Connection* conn = nullptr;
  int k = 0; // codmovimentoacumulado
  TDateTime inicio, fim; // the end is now while the shift runs
  bool encerrado = false;
  int codcaixa = 0;
  QString caixa, operador, modelo;
  QString razaosocial, cnpj;
  QByteArray logo;

  // A statement of the shift, its parameters k, d1 and d2 (start and end) and codcaixa bound, opened.
  std::unique_ptr<bv::db::Query> Abre(const QString& sql);

  // tipo, valoroperacao: the shift's cash movements by kind.
  std::unique_ptr<bv::db::Query> QMovimentoOperador();
  // One row per form (formapagamento, tipotratamento, valorbruto, valorliquido, totaltroco, disponivel): the
  // sale payment lines, partial payments and adjustments of the shift; ...Receber with the receivables the
  // shift settled (recebido) instead of the partial payments; ...ConferenciaPDV with the amounts counted
  // (informado, diferenca).
  std::unique_ptr<bv::db::Query> QMovimentoPgto();
  std::unique_ptr<bv::db::Query> QMovimentoPgtoReceber();
  std::unique_ptr<bv::db::Query> QMovimentoPGTOConferenciaPDV();
  // The drawer's cash available and the cash counted at the count-up.
  struct TSaldoSangria {
    Currency totaldisponivel, valorinformado;
  };
  TSaldoSangria QSaldoSangria();
  // tipo, total: the sales of the till cancelled in the shift's period and their cancelled items.
  std::unique_ptr<bv::db::Query> QCancelamentosOperador();
  // taxaentrega, acrescimo, desconto of the shift's sales.
  std::unique_ptr<bv::db::Query> QOutrosValoresVendaFechamento();
  // total, recebimento, pagamento of the manual cash book in the shift's period.
  std::unique_ptr<bv::db::Query> QSaldoLivroCaixaSangria();
};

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
