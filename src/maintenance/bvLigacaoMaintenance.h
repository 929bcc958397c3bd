#pragma once

namespace bv {

// The schema update: the frame's VerificaAtualizacao.
void LigaMaintenance();

} // namespace bv
