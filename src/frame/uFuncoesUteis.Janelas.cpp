// The helper routines that work on windows: the widgets themselves are the windows library's (hooks).
#include "frame/uFuncoesUteis.h"

#include "frame/bvGanchos.h"
#include "frame/cFuncoesConexaoBanco.h"
#include "frame/uCadastroClienteUtilOffline.h"
#include "platform/rtl/BrFormat.h"

void TFuncoesUteis::OcultaTeclado(QWidget* Form, bool PelaLargura)
{
  // In touch mode the hook is not called, so the form keeps its keyboard.
  if (!Form || ModoToque()) return;
  bv::ganchos::OcultaTeclado(Form, PelaLargura);
}

bool TFuncoesUteis::ConectaServidorOffline()
{
  try {
    const QString host = LeIni(QStringLiteral("offline"), QStringLiteral("hostoffline"));
    const QString nome = LeIni(QStringLiteral("offline"), QStringLiteral("nomeoffline"));
    // Created on the first call and kept in the global, so later calls reuse the same
    // ConnServidor.
    if (!FCadastroClienteUtilOffline) FCadastroClienteUtilOffline = new TFCadastroClienteUtilOffline();
    bv::db::Connection& c = FCadastroClienteUtilOffline->ConnServidor;
    // The old link is dropped before the settings change, so any exception after this point
    // returns false with the former connection already closed.
    c.Disconnect();
    c.SetServer(host);
    const bv::app::TLoginBanco login = bv::app::LoginBancoInstalacao();
    c.SetPassword(login.Senha);
    c.SetUsername(login.Usuario);
    c.SetDatabase(nome);
    c.SetPort(bv::StrToInt(login.Porta));
    c.Connect();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
