#pragma once
// The least of the NFC-e start checks, run by the login while the VerificaCaixa hook is empty:
// the station's till from arquivo.ini ([nfce] codcaixa, or caixa) opened into TDM1.QCaixa, refused when
// missing or duplicated, then its forms of payment, its drawer printer and the NFC-e settings.
#include <QString>

class IKitPosPrinter;

namespace bv::app {

// True when the till is ready (the NFC-e lamp). A till that is not defined (or whose row does not exist)
// shows "Caixa não Definido, Impossível Continuar!", a duplicated one "Caixa Duplicado, Verifique o
// Cadastro do Caixa!"; both ask the application to end (SolicitaEncerramento). Without a connected
// TDM1.ZConnection1 nothing is tried (no second connect). Any other failure is logged and shown ("Erro de
// Conexão com o Banco de Dados" for a database error). Answers false in every such case.
bool VerificaCaixaMinima();

// Binds the drawer printer to a make as the till row stores it ("Texto", "Epson", "Elgin", "Bematech",
// "Daruma", "Diebold", compared exactly; "Elgin" drives the Epson dialect; any other text keeps the model)
// and to a port. The port is shut before and after. Errors reach the caller.
void ConfiguraImpressoraGaveta(IKitPosPrinter& imp, const QString& modelo, const QString& porta);

} // namespace bv::app
