#pragma once
// The single-instance guard: one till per desktop session of a user.
//
// The guard is a lock file in the user's runtime folder, named after the guard and the session. Every
// running copy holds a shared lock on it; a copy that finds another holder ends the older copies of its
// own executable file name (letter case aside) that run for the same user in the same session, waiting
// at most 5000 ms for each. Copies of another user, of another session or of an executable with another
// file name are left alone. An ended copy leaves with exit code 0: through its event loop once
// LigaSIGTERMAoLaco has hooked SIGTERM there (a SIGTERM held by TomaSIGTERM waits for it), otherwise the
// guard makes SIGTERM end the process at once with 0, as the guard's own ending does.
#include <QString>

#include <functional>
#include <sys/types.h>

class TInstanciaUnica {
public:
  TInstanciaUnica() = delete;

  // Takes the guard under the name; returns how many older copies were ended (0 for the first copy and
  // for an empty name). Reports nothing: a lock that cannot be taken or a copy that cannot be ended is
  // passed over and the start goes on.
  static int32_t Garantir(const QString& ANomeMutex);
  // Lets the guard go, if held.
  static void Liberar();
  // Liberar, then ends the process at once with exit code 0, without the normal shut-down.
  [[noreturn]] static void EncerrarProcessoAtual();
  // From the first moment of the program: SIGTERM is held (its sender noted) until LigaSIGTERMAoLaco,
  // instead of ending the process unlogged. Without the pipe it needs, SIGTERM keeps ending at once.
  static void TomaSIGTERM();
  // From now on SIGTERM is handed to the event loop of the running application, which writes why the
  // program ends to the error log (MotivoEncerramento of the sender) and calls AoEncerrar
  // (empty: QCoreApplication::exit(0)), so the program ends through its normal shut-down. A SIGTERM held
  // since TomaSIGTERM is handled at once, here. Needs the application object; without one, or when the
  // pipe cannot be made, SIGTERM keeps ending at once.
  static void LigaSIGTERMAoLaco(std::function<void()> AoEncerrar = {});

  // The lock file of the guard under that name, for the current user and session; empty without a
  // usable runtime folder.
  static QString ArquivoTrava(const QString& ANomeMutex);
  // The error log's line of a copy ended by the process Remetente (0: unknown): a newer copy of this
  // program in the same session, or another process.
  static QString MotivoEncerramento(pid_t Remetente);
  // Time given to each older copy to end.
  static constexpr int kEsperaMs = 5000;
};
