#pragma once

namespace bv {

// The till's TEF card payments: the login's card-payment object on the CliSiTef client, and the
// settling of a finished sale's card transactions.
void LigaTefPdv();

} // namespace bv
