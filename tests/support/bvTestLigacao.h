#pragma once
// The wiring below the till as the program runs it, for tests of the sale routines and the till's
// windows: the frame's hooks and the till records with the sale hooks they answer. The log sink stays
// the tests'.
#include "entities/till/bvLigacaoVenda.h"
#include "frame/bvLigacaoFrame.h"
#include "platform/rtl/bvLog.h"

namespace bvtest {

inline void LigaVendaAoCaixa()
{
  bv::TDestinoLog* destino = bv::DestinoLog();
  bv::LigaFrame();
  bv::LigaVendaAoCaixa();
  bv::InstalaDestinoLog(destino);
}

} // namespace bvtest
