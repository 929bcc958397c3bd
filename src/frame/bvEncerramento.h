#pragma once
// The application was told to end during the login (a till that is not defined or is duplicated): the
// login ends with Cancel and the program takes the cancelled-login path.
namespace bv::app {

void SolicitaEncerramento();
bool EncerramentoSolicitado();
void RedefineEncerramento();

} // namespace bv::app
