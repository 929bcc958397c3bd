#pragma once
// The operator shift routines of the till: opening and ending a shift on the station's till row, the
// guards before a sale, the cash supplies and withdrawals with their cash-book entries and vouchers, the
// drawer's cash, the blind count-up and the supervisor menu. Every routine works on the station's
// connection (bv::pdv::Estacao()); each operation that writes several rows is one unit of work, and the
// till row is read again after it.
// Settings are read through their keys at the moment of use.
#include "persistence/bvEntidade.h"
#include "platform/report/bvRelatorio.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace bv::db {
class Connection;
class Query;
}

// DMOperador->TabMovimentoAcumulado reopened on the shift open on this station's till (the till row's
// codmovimentoacumulado); no row when the till has none.
void AbreMovimentoAcumulado();
// DMOperador->TabOperadorDeCaixa reopened, empty, on the station's connection: a movement appended to it
// and never stored is dropped.
void AbreTabOperadorDeCaixa();

namespace bv::pdv {

// The shift a till row points to, as stored.
struct TTurno final : bv::TbvEntidade {
  BV_ENTIDADE
  int32_t Codmovimentoacumulado = 0; // 0: none
  int32_t Codcaixa = 0;
  int32_t Codfuncionario = 0;
  TDateTime Datainicial;
  bool Supervisor = false;
};

// While it lives, this session is finishing a sale of its till: the end of that till's shift, from any
// station, is refused meanwhile (TravaFimDeTurno), so a shift never ends between the finishing's check and
// its document becoming final. Taken before anything of the finishing is stored (a session-level shared
// advisory lock on the till, so a till that stops lets go).
class TFinalizacaoNoTurno {
public:
  // `junto`, when given, is a write of the same connection sent in the hold's round trip, after the check;
  // `leitura` a read of that connection opened in the same trip, after it.
  TFinalizacaoNoTurno(bv::db::Connection* conn, int32_t codvenda, bv::db::Query* junto = nullptr,
                      bv::db::Query* leitura = nullptr);
  ~TFinalizacaoNoTurno();
  TFinalizacaoNoTurno(const TFinalizacaoNoTurno&) = delete;
  TFinalizacaoNoTurno& operator=(const TFinalizacaoNoTurno&) = delete;
  // False when the sale's payments (or the sale) belong to a shift already ended, its document is not final
  // and no shift is open on its till: finished now, it would count in a shift already settled.
  bool Permitida() const { return permitida_; }
  // The release of the hold, for the caller to open in a round trip of its own; the end sends it only when
  // that trip did not run it. Null when nothing is held.
  bv::db::Query* Soltura();
  static const QString kTurnoEncerrado;

private:
  bool Retida() const; // held, on the session that took it
  bv::db::Connection* conn_;
  int32_t codcaixa_ = 0;
  uint64_t sessao_ = 0; // the session the hold lives on: a later one holds nothing of it
  bool permitida_ = true;
  std::unique_ptr<bv::db::Query> soltura_;
};

// The end of the shift of till codcaixa may go on: no session finishes one of its sales now. Taken inside
// the shift end's transaction, before its rows, and held until it ends.
bool TravaFimDeTurno(bv::db::Connection* conn, int32_t codcaixa);

// configuracao.supervisor: operator control.
bool UsaSupervisor();
// The logged user's codfuncionario (the station's operator); 0 without one.
int32_t CodFuncionarioLogado();
// The shift the station's till row points to, read from the database (Codmovimentoacumulado 0: none).
TTurno TurnoAberto();

// The cash in the drawer of the shift: supplies, cash takings less all change, settled receivables,
// deliveries, orders, adjustments, top-ups and change donations, less withdrawals; movements of a shift end
// (fechamento) never count. With pdvusarsaldolivrocaixasangria the manual cash-book entries of the shift's
// period count too. 0 for a shift key below 1.
Currency SaldoSangria(bv::db::Connection* conn, int32_t codmovimentoacumulado, bool ComLivroCaixa);
// The same for the shift open on the station's till.
Currency SaldoSangria();

// The operator chosen in the selection window (0: none), through the login's own check of his password
// when he is not the logged user.
int32_t SelecionaOperador();
// Opens a shift on the station's till: refused (false) while an operator is open or when no operator is
// chosen; the shift row and the till row are written in one unit of work.
bool AbreOperador();
// AbreOperador, its message, then the opening supply.
void ChamaAberturaOperador();
// Ends the shift open on the till (end time, the zeroing withdrawal when configured, the till row
// emptied) in one unit of work, then the end-of-shift report for a shift opened under operator control.
// A shift another station ended meanwhile is not ended again: "Operador Já Fechado em Outra Estação.", false.
bool FechaOperador();
// The count-up, then FechaOperador and its message; false when nothing was ended.
bool ChamaFechamentoOperador();
// While the till allows only the end of the shift (the logged user was refused at the consent for
// another's shift): the blocked-till message, and true. Every road that starts, changes, recovers or
// finishes a sale asks it first; the supervisor menu and the way out of the program never do.
bool CaixaBloqueado();
// "Caixa bloqueado para venda ..." with the name of the open shift's operator.
QString MensagemCaixaBloqueado();
// The guard before a sale: true when an operator shift is open for it (see the shift rules); false on
// a blocked till.
bool VerificaOperadorAberto();
// The guard of the drawer's limit: true unless the cash reached configuracao.valormaximocaixa and no
// administrator released the till.
bool VerificaLimiteSangria();
// At the start, under operator control: the operator of the shift open on the till is logged in again
// and his name answered. When he cannot be (his row is gone), the logged user stays and the till is
// blocked until the shift is ended (BloqueadoSomenteFechamento); empty then, and when no shift is open.
QString RecuperaOperadorAberto();

// The head of the shift reports and the movement vouchers: the shop's name and CNPJ (emitente) and the
// reports' logo (configuracao.pdvlogorelatorio), read as they stand now; empty without rows.
struct TCabecalhoRelatorio final : bv::TbvEntidade {
  BV_ENTIDADE
  QString Razaosocial, Cnpjcpf;
  QByteArray Pdvlogorelatorio;
};
TCabecalhoRelatorio AbreCabecalhoRelatorio(bv::db::Connection* conn);

// Supplies and withdrawals of the shift open on the till. The Chama routines show the result.
void ChamaSuprimento(bool abertura);
bool RealizaSuprimento(bool abertura);
bool ChamaSangria();
bool RealizaSangria(bool fechamento);
// The voucher of a stored movement (frxSuprimentoSangria): the logo band MDLogo, shown only with a logo
// stored, then the movement's data; none for a key without a movement.
std::optional<bv::report::Relatorio> ComprovanteSuprimentoSangria(int32_t codoperadordecaixa);
// The movement's voucher on the station's printer (twice with suprimentosangria2vias). Raises on failure.
void ImprimeSuprimentoSangria(int32_t codoperadordecaixa);
// The voucher of a supply and of a withdrawal: the same printout.
void ImprimeSuprimento(int32_t codoperadordecaixa);
void ImprimeSangria(int32_t codoperadordecaixa);
// The cash-book entry of a movement of the shift (pdvgravasupsangrialivrocaixa on and an account given;
// nothing otherwise): "Mov. Caixa: <till> - Suprimento" or " - Sangria", then " - " and the reason when there
// is one; the running balance grows by a supply and falls by a withdrawal.
void LancaSuprimentoLivroCaixa(Currency valor, int32_t codoperadordecaixa, const QString& motivo, int32_t conta,
                               int32_t codmovimentoacumulado);
void LancaSangriaLivroCaixa(Currency valor, int32_t codoperadordecaixa, const QString& motivo, int32_t conta,
                            int32_t codmovimentoacumulado);

// The blind count-up of the shift (pdvfechamentoascegas); true when the shift end may go on.
bool ConfereFechamento(int32_t codmovimentoacumulado);

// The supervisor menu (F12).
void AbreSupervisor();

} // namespace bv::pdv
