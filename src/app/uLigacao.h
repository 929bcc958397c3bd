#pragma once
// The program start's wiring: the routines of the subsystems this program carries, put into the hooks of
// the libraries below them, and the check that every hook the program needs was filled.
#include <QStringList>

namespace bv::app {

// Registers the record areas and fills the hooks (frame/bvGanchos.h, maintenance/bvGanchosAtualizacao.h,
// fiscal/tax/bvGanchosFiscais.h).
void LigaSubsistemas();
// Writes one error-log line (and a critical message) naming each needed hook that is empty; returns their
// names, empty when the wiring is complete.
QStringList VerificaGanchos();

} // namespace bv::app
