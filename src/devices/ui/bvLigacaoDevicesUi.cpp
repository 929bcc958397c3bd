#include "devices/ui/bvLigacaoDevicesUi.h"

#include "devices/posprinter/KitPosPrinter.h"
#include "devices/scale/KitBAL.h"
#include "devices/ui/UConfiguraBalanca.h"
#include "frame/bvGanchos.h"

void bv::LigaDevicesUi()
{
  namespace g = bv::ganchos;
  g::NewBalanca = [] { return std::make_shared<kit::TKitBAL>(); };
  g::NewPosPrinter = [] { return std::make_shared<kit::TKitPosPrinter>(); };
  g::ConfiguraBalanca = [] {
    // The set-up window, kept hidden for the program's life: balanca.ini applied to DM1's scale, which is
    // activated.
    if (!FConfiguraBalanca) FConfiguraBalanca = new TFConfiguraBalanca;
    FConfiguraBalanca->LerIni();
    FConfiguraBalanca->carregacomponente();
  };
}
