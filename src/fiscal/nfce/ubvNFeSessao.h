#pragma once
// The one NFC-e issuing object the sale finishing keeps for the whole run, made from the settings at its
// first use and made again after LiberaNFeSessao (the settings changed).
#include "fiscal/nfce/bvNFe.h"

// The kept object; the first call (and the first after LiberaNFeSessao) builds it. A configuration that
// fails raises and keeps nothing, so the next call tries again.
TbvNFe& NFeSessao();
void LiberaNFeSessao();
