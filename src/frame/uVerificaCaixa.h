#pragma once
// The NFC-e start checks of the login (the NFC-e lamp): the station's till resolved from arquivo.ini and
// opened into TDM1.QCaixa, refused when missing, duplicated or already in use by another station, then its
// drawer printer and the NFC-e settings.
#include <QString>

class IKitPosPrinter;
namespace bv::db {
class Connection;
}

namespace bv::app {

// The till key (caixa.codcaixa, as text) of the till numbered NumeroCaixa (caixa.numerocaixa, compared
// exactly), read on the connection given; empty when no till has that number.
QString BuscaCodCaixa(const QString& NumeroCaixa, bv::db::Connection& Conexao);

// Resolves the station's till from arquivo.ini [nfce]: a number ("caixa") without a key ("codcaixa") is
// looked up and its key written; a key no till has is emptied; without a key the operator picks the till
// (TFuncoesUteis::SelecionaCaixa). Then TDM1.QCaixa is opened on it. Without a till "Caixa Não Definido,
// Impossível Continuiar" asks the application to end and the answer is false, no till loaded.
bool CarregaCaixaEstacao();

// True when the till is ready (the NFC-e lamp). A till that is not resolved, or has no model and series,
// shows "Caixa não Definido, Impossível Continuar!", a duplicated one "Caixa Duplicado, Verifique o
// Cadastro do Caixa!", one another running station holds "Caixa N em Uso por Outra Estação, Impossível
// Continuar!"; each asks the application to end (SolicitaEncerramento). The hold lasts as long as the
// station's session: a reconnection takes it again; while the station's own earlier session (which the
// server ends within about a minute) still holds it, the till goes on reading, its sale routines write
// nothing (PosseCaixa) and the hold is tried again from the event loop; when another station took it
// meanwhile the till says the same message, asks to end and no statement runs on the new session. Without
// a connected TDM1.ZConnection1 nothing is tried (no second connect). Any other failure is logged and shown
// ("Erro de Conexão com o Banco de Dados" for a database error). Answers false in every such case.
bool VerificaCaixa();

// One more try of a hold the station's own earlier session still kept when the link came back (the event
// loop runs it every few seconds while it waits). True when nothing waits any more: taken, or another
// station holds the till (said as at a reconnection; the session is dropped).
bool RetomaCaixaPendente();

// Where the station stands with its till's hold, asked by the sale routines before they write.
enum class TPosseCaixa {
  Retida,     // held, as at the last ask
  Retomada,   // held again by a new session since the last ask: another station may have used the till
  Aguardando, // a new session still waits for the hold its earlier session keeps (tried once more first)
  Perdida,    // another station took the till
};
TPosseCaixa PosseCaixa();

// Binds the drawer printer to a make as the till row stores it ("Texto", "Epson", "Elgin", "Bematech",
// "Daruma", "Diebold", compared exactly; "Elgin" drives the Epson dialect; any other text keeps the model)
// and to a port. The port is shut before and after. Errors reach the caller.
void ConfiguraImpressoraGaveta(IKitPosPrinter& imp, const QString& modelo, const QString& porta);

} // namespace bv::app
