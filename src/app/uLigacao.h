#pragma once
// The program start's wiring: the routines of the subsystems this program carries, put into the hooks of
// the libraries below them, and the check that every hook the program needs was filled.
#include <QStringList>

namespace bv::app {

// Calls the wiring routine of every subsystem, lower ones first: each registers its records, fills the
// hooks it answers and installs its window handlers.
void LigaSubsistemas();
// Writes one error-log line (and a critical message) naming each needed hook that is empty; returns their
// names, empty when the wiring is complete.
QStringList VerificaGanchos();
// The same for each window a layer asks for that no windows library handles (it answers "Função Não
// Disponível!").
QStringList VerificaJanelas();

} // namespace bv::app
