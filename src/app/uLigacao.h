#pragma once
// The program start's wiring: the routines of the subsystems this program carries, put into the hooks of
// the libraries below them, and the check that every hook the program needs was filled.
#include <QStringList>

namespace bv::app {

// Fills the hooks (frame/bvGanchos.h, maintenance/bvGanchosAtualizacao.h).
void LigaSubsistemas();
// Writes one error-log line (and a critical message) naming each needed hook that is empty; returns their
// names, empty when the wiring is complete.
QStringList VerificaGanchos();

} // namespace bv::app
