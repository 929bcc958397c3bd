#pragma once
// The running processes of the machine as the till sees them: only those of the current user in the
// current desktop session may be ended.
//
// The desktop session of a process is its login session: the XDG_SESSION_ID it was started with, or else
// the kernel's audit session (the same number under systemd-logind). Without a login session it is the
// display the process runs on: WAYLAND_DISPLAY (its socket), else DISPLAY with its host, so two displays
// of one machine, or two thin clients, are two sessions. Processes with neither form a session of their
// own: they never share one with a process that has a session or a display.
#include <QByteArray>
#include <QString>

#include <optional>
#include <sys/types.h>
#include <vector>

namespace bv::os {

// Ids of the running processes, in increasing order.
std::vector<pid_t> ListaProcessos();
// Full path of the process's executable, empty when it cannot be read (another user's process, a
// process that has ended).
QString ExecutavelDoProcesso(pid_t pid);
// Real user id of the process.
std::optional<uid_t> UsuarioDoProcesso(pid_t pid);
// The process's desktop session, empty when it has none (or it cannot be read).
std::optional<QString> SessaoDoProcesso(pid_t pid);
// The same from a process's environment (NUL-separated, as /proc/<pid>/environ) and its audit session.
// A login session is its id; a display is "wayland:<socket path>" or "x11:<host>:<display number>".
std::optional<QString> SessaoDeAmbiente(const QByteArray& Ambiente, const QByteArray& SessaoAudit);
// Two sessions as SessaoDoProcesso gives them are one: the same id, or both without a session.
bool MesmasSessoes(const std::optional<QString>& a, const std::optional<QString>& b);
// True when the process runs in the current process's session (MesmasSessoes).
bool MesmaSessao(pid_t pid);
// True when the process belongs to the current user and runs in the current session.
bool MesmoUsuarioESessao(pid_t pid);

// Asks the process to end (SIGTERM), waits for its end at most EsperaMs milliseconds and, when it is
// still running then, kills it (SIGKILL) and waits until it has gone. False when the process could not be reached or signalled.
// ExecutavelEsperado: when not empty, the process is touched only if its executable still is that file
// once it has been reached (so a process id taken over by another program is left alone).
bool EncerraProcesso(pid_t pid, int EsperaMs, const QString& ExecutavelEsperado = {});

// Ends every process of the current user and session whose executable file name (without folder) or
// full executable path equals Nome, the letters A to Z in either case: each gets SIGTERM. EsperaMs 0: no
// waiting; otherwise each is waited for at most EsperaMs and killed when still running then
// (EncerraProcesso), so none runs any more when the call returns. The current process, when it matches,
// is ended last and never waited for. True when at least one was ended.
bool EncerraProcessosPorNome(const QString& Nome, int EsperaMs = 0);

} // namespace bv::os

#include <QByteArray>
#include <QStringList>

namespace bv::os {

struct TResultadoProcesso {
  bool Iniciado = false;  // the program could be started
  bool Terminou = false;  // it ended by itself within the time limit (otherwise it was killed)
  int Codigo = -1;        // its exit code when it ended normally
  QByteArray Saida;       // what it wrote to its standard output
};

// Runs a program with its arguments, each handed over as it stands (no command interpreter), without a
// window, in the folder given (empty: the current one), and waits for its end at most TempoLimiteMs
// (then it is killed). Its standard error is discarded.
TResultadoProcesso ExecutaProcessoOculto(const QString& Programa, const QStringList& Argumentos,
                                         const QString& Pasta, int TempoLimiteMs);

} // namespace bv::os
