// Stand-ins for the printer makers' USB libraries: every call is written, in order, to the file named
// by BV_HOOK_LOG, so a test sees what the drawer route asked of the library; the function named by
// BV_HOOK_RECUSA answers as the library does when it refuses.
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

namespace {

void Log(const std::string& linha)
{
  const char* arq = std::getenv("BV_HOOK_LOG");
  if (!arq) return;
  if (FILE* f = std::fopen(arq, "a")) {
    std::fprintf(f, "%s\n", linha.c_str());
    std::fclose(f);
  }
}

std::string Hex(const unsigned char* d, unsigned n)
{
  std::string r;
  char b[4];
  for (unsigned i = 0; i < n; ++i) {
    std::snprintf(b, sizeof b, "%02X", d[i]);
    if (i) r += ' ';
    r += b;
  }
  return r;
}

// The function the test wants refused.
bool Recusa(const char* funcao)
{
  const char* r = std::getenv("BV_HOOK_RECUSA");
  return r && std::string(r) == funcao;
}

[[maybe_unused]] std::string Estreito(const wchar_t* w)
{
  std::string r;
  for (; w && *w; ++w)
    r += char(*w);
  return r;
}

[[maybe_unused]] int g_objeto = 0;

} // namespace

extern "C" {

#ifdef BV_ELGIN
int PrtPrinterCreatorW(void** printer, const wchar_t* model)
{
  Log("PrtPrinterCreatorW " + Estreito(model));
  if (Recusa("PrtPrinterCreatorW")) return 5;
  *printer = &g_objeto;
  return 0;
}
int PrtPortOpenW(void* printer, const wchar_t* port)
{
  Log("PrtPortOpenW " + Estreito(port) + (printer == &g_objeto ? "" : " (objeto errado)"));
  return Recusa("PrtPortOpenW") ? -1 : 0;
}
int PrtPortClose(void*)
{
  Log("PrtPortClose");
  return Recusa("PrtPortClose") ? -1 : 0;
}
int PrtDirectIO(void*, const unsigned char* data, unsigned len, unsigned char*, unsigned, unsigned*)
{
  Log("PrtDirectIO " + Hex(data, len));
  return Recusa("PrtDirectIO") ? -1 : 0;
}
#endif

#ifdef BV_EPSON
int IniciaPorta(const char* porta)
{
  Log(std::string("IniciaPorta ") + porta);
  return Recusa("IniciaPorta") ? 0 : 1;
}
int FechaPorta()
{
  Log("FechaPorta");
  return Recusa("FechaPorta") ? 0 : 1;
}
int ComandoTX(const char* data, int len)
{
  Log("ComandoTX " + Hex(reinterpret_cast<const unsigned char*>(data), unsigned(len)));
  return Recusa("ComandoTX") ? 0 : 1;
}
int Le_Status() { return 0; }
int Le_Status_Slip() { return 0; }
int Le_Status_Gaveta() { return 0; }
int LeModelo(char*) { return 0; }
int LeNumeroSerie(char*, int) { return 0; }
#ifndef BV_SEM_LEMICR
int LeMICR(char*) { return 0; }
#endif
#endif
}
