#pragma once

namespace bv {

// The schema update (the frame's VerificaAtualizacao), the program update through the update service
// (PossuiAtualizacaoAPI, ChamaAtualizador) and the backup at exit (the till's EfetuaCopiaSeguranca).
void LigaMaintenance();

} // namespace bv
