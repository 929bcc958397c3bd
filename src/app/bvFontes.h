#pragma once
// The system's font configuration (fontconfig: its files and the caches of the font folders), read on a
// thread of its own while the start goes on. The first text of the login window needs it, and Qt reads it
// then on the main thread: once read here, Qt finds it ready.
namespace bv::app {

// Starts the reading; once per process. Without a thread, Qt reads the configuration itself as ever.
void IniciaLeituraFontes();
// Waits until the reading is over (at once when it never started). Before the first window with text:
// Qt reading the configuration at the same time would read it a second time.
void AguardaLeituraFontes();

} // namespace bv::app
