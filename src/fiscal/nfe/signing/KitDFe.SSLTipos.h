#pragma once
#include <cstdint>

namespace kit {

// Digest of the signing and hashing routines.
enum TSSLDgst : uint8_t { dgstMD2, dgstMD4, dgstMD5, dgstRMD160, dgstSHA, dgstSHA1, dgstSHA256, dgstSHA512 };

} // namespace kit
