// Stand-in for libvlc: every call is written, in order, to the file named by BV_VLC_LOG, so a test sees what
// the preview asked of the library; the function named by BV_VLC_RECUSA answers as libvlc does when it fails
// (no object, or -1 from play). Built without libvlc_media_add_option (BV_VLC_SEM_OPCAO) or without
// libvlc_media_player_stop (BV_VLC_SEM_PARAR) it plays a library short of an entry point.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int instancia, midia, tocador;

void Log(const std::string& linha)
{
  const char* arq = std::getenv("BV_VLC_LOG");
  if (!arq) return;
  if (FILE* f = std::fopen(arq, "a")) {
    std::fprintf(f, "%s\n", linha.c_str());
    std::fclose(f);
  }
}

bool Recusa(const char* funcao)
{
  const char* r = std::getenv("BV_VLC_RECUSA");
  return r && std::strcmp(r, funcao) == 0;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) void* libvlc_new(int argc, const char* const* argv)
{
  std::string l = "libvlc_new " + std::to_string(argc);
  for (int i = 0; i < argc; ++i) l += std::string(" ") + argv[i];
  const char* plugins = std::getenv("VLC_PLUGIN_PATH");
  l += std::string(" VLC_PLUGIN_PATH=") + (plugins ? plugins : "");
  Log(l);
  return Recusa("libvlc_new") ? nullptr : &instancia;
}

__attribute__((visibility("default"))) void libvlc_release(void* p)
{
  Log(p == &instancia ? "libvlc_release" : "libvlc_release ?");
}

__attribute__((visibility("default"))) void* libvlc_media_new_location(void* inst, const char* mrl)
{
  Log(std::string("libvlc_media_new_location") + (inst == &instancia ? " " : " ? ") + mrl);
  return Recusa("libvlc_media_new_location") ? nullptr : &midia;
}

#ifndef BV_VLC_SEM_OPCAO
__attribute__((visibility("default"))) void libvlc_media_add_option(void* m, const char* opcao)
{
  Log(std::string("libvlc_media_add_option") + (m == &midia ? " " : " ? ") + opcao);
}
#endif

__attribute__((visibility("default"))) void libvlc_media_release(void* m)
{
  Log(m == &midia ? "libvlc_media_release" : "libvlc_media_release ?");
}

__attribute__((visibility("default"))) void* libvlc_media_player_new_from_media(void* m)
{
  Log(m == &midia ? "libvlc_media_player_new_from_media" : "libvlc_media_player_new_from_media ?");
  return Recusa("libvlc_media_player_new_from_media") ? nullptr : &tocador;
}

__attribute__((visibility("default"))) void libvlc_media_player_set_xwindow(void* p, unsigned int janela)
{
  Log(std::string("libvlc_media_player_set_xwindow") + (p == &tocador ? " " : " ? ") + std::to_string(janela));
}

__attribute__((visibility("default"))) int libvlc_media_player_play(void* p)
{
  Log(p == &tocador ? "libvlc_media_player_play" : "libvlc_media_player_play ?");
  return Recusa("libvlc_media_player_play") ? -1 : 0;
}

#ifndef BV_VLC_SEM_PARAR
__attribute__((visibility("default"))) void libvlc_media_player_stop(void* p)
{
  Log(p == &tocador ? "libvlc_media_player_stop" : "libvlc_media_player_stop ?");
}
#endif

__attribute__((visibility("default"))) void libvlc_media_player_release(void* p)
{
  Log(p == &tocador ? "libvlc_media_player_release" : "libvlc_media_player_release ?");
}
}
