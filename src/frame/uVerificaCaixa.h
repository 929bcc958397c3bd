#pragma once
// The least of the NFC-e start checks that the login needs until the NFC-e subsystem provides its own:
// the station's till from arquivo.ini ([nfce] codcaixa, or caixa) opened into TDM1.QCaixa, refused when
// missing or duplicated, then its forms of payment, its drawer printer and the NFC-e settings.
namespace bv::app {

// True when the till is ready (the NFC-e lamp). A till that is not defined (or whose row does not exist)
// shows "Caixa não Definido, Impossível Continuar!", a duplicated one "Caixa Duplicado, Verifique o
// Cadastro do Caixa!"; both ask the application to end (SolicitaEncerramento). Any other failure shows
// its message. Answers false in every such case.
bool VerificaCaixaMinima();

} // namespace bv::app
