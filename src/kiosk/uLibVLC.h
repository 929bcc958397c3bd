#pragma once
// The camera's live picture through libvlc, loaded at run time (the program does not link it): an RTSP
// address played into a native window.
#include <QString>

#include <cstdint>

class TVLCPlayer {
public:
  TVLCPlayer() = default;
  ~TVLCPlayer();
  TVLCPlayer(const TVLCPlayer&) = delete;
  TVLCPlayer& operator=(const TVLCPlayer&) = delete;

  // Loads libvlc (the library search of the program: beside it, its library folder, the system); with a
  // "plugins" folder in PastaDeps, VLC_PLUGIN_PATH points there first. True when loaded; the reason of a
  // failure in Erro().
  bool Carregar(const QString& PastaDeps);
  bool Carregado() const { return FCarregado; }
  const QString& Erro() const { return erro_; }
  // Plays the stream into the window (an X11 window id); true when playback started.
  bool Reproduzir(const QString& URL, uintptr_t Janela, bool ForcarTCP, int CacheMs);
  // Stops and releases the current player, if any.
  void Parar();

private:
  bool CarregarFuncoes();

  void* FHandleLib = nullptr;
  void* FInst = nullptr;
  void* FPlayer = nullptr;
  bool FCarregado = false;
  QString erro_;

  void* (*Fvlc_new)(int, const char* const*) = nullptr;
  void (*Fvlc_release)(void*) = nullptr;
  void* (*Fmedia_new_location)(void*, const char*) = nullptr;
  void (*Fmedia_add_option)(void*, const char*) = nullptr;
  void (*Fmedia_release)(void*) = nullptr;
  void* (*Fmp_new_from_media)(void*) = nullptr;
  void (*Fmp_set_xwindow)(void*, uint32_t) = nullptr;
  int (*Fmp_play)(void*) = nullptr;
  void (*Fmp_stop)(void*) = nullptr;
  void (*Fmp_release)(void*) = nullptr;
};
