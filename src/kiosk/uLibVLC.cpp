#include "kiosk/uLibVLC.h"

#include "platform/os/bvBibliotecas.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>
#include <type_traits>
#include <stdlib.h>

TVLCPlayer::~TVLCPlayer()
{
  Parar();
  if (FInst && Fvlc_release) Fvlc_release(FInst);
  FInst = nullptr;
}

bool TVLCPlayer::Carregar(const QString& PastaDeps)
{
  if (FCarregado) return true;
  const QString plugins = QDir(PastaDeps).filePath(QStringLiteral("plugins"));
  if (!PastaDeps.isEmpty() && QFileInfo(plugins).isDir()) ::setenv("VLC_PLUGIN_PATH", qPrintable(plugins), 1);
  if (!FHandleLib) FHandleLib = bv::os::CarregaBiblioteca(QStringLiteral("libvlc.so.5"), &erro_);
  if (!FHandleLib) return false;
  if (!CarregarFuncoes()) {
    erro_ = QStringLiteral("libvlc sem as funções esperadas");
    return false;
  }
  FCarregado = true;
  return true;
}

bool TVLCPlayer::CarregarFuncoes()
{
  auto f = [this](auto& destino, const char* nome) {
    destino = reinterpret_cast<std::remove_reference_t<decltype(destino)>>(::dlsym(FHandleLib, nome));
    return destino != nullptr;
  };
  bool ok = f(Fvlc_new, "libvlc_new");
  ok = f(Fvlc_release, "libvlc_release") && ok;
  ok = f(Fmedia_new_location, "libvlc_media_new_location") && ok;
  f(Fmedia_add_option, "libvlc_media_add_option"); // optional: without it no media options are set
  ok = f(Fmedia_release, "libvlc_media_release") && ok;
  ok = f(Fmp_new_from_media, "libvlc_media_player_new_from_media") && ok;
  ok = f(Fmp_set_xwindow, "libvlc_media_player_set_xwindow") && ok;
  ok = f(Fmp_play, "libvlc_media_player_play") && ok;
  ok = f(Fmp_stop, "libvlc_media_player_stop") && ok;
  ok = f(Fmp_release, "libvlc_media_player_release") && ok;
  return ok;
}

bool TVLCPlayer::Reproduzir(const QString& URL, uintptr_t Janela, bool ForcarTCP, int CacheMs)
{
  if (!FCarregado) return false;
  if (!FInst) {
    const char* const args[] = {"TaliscopePDV", "--no-audio", "--no-video-title-show", "--quiet"};
    FInst = Fvlc_new(4, args);
    if (!FInst) return false;
  }
  Parar();
  void* media = Fmedia_new_location(FInst, URL.toUtf8().constData());
  if (!media) return false;
  if (Fmedia_add_option) {
    if (ForcarTCP) Fmedia_add_option(media, ":rtsp-tcp");
    Fmedia_add_option(media, (":network-caching=" + QByteArray::number(CacheMs)).constData());
  }
  FPlayer = Fmp_new_from_media(media);
  Fmedia_release(media);
  if (!FPlayer) return false;
  Fmp_set_xwindow(FPlayer, uint32_t(Janela));
  return Fmp_play(FPlayer) == 0;
}

void TVLCPlayer::Parar()
{
  if (!FPlayer) return;
  Fmp_stop(FPlayer);
  Fmp_release(FPlayer);
  FPlayer = nullptr;
}
