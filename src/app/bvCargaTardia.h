#pragma once
// The client libraries the program loads at their first use (bvCargaTardia.cpp).
namespace bv::app {

// Loads the PostgreSQL client and its dependencies on a thread of its own while the start goes on, so that
// the login's first connection finds them loaded; once per process. Without a thread, or when the library
// cannot be loaded, the first connection loads it (and reports the failure) as ever.
void IniciaCargaBanco();

} // namespace bv::app
