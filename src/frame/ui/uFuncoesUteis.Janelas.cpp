// The helper routines that work on windows.
#include "frame/uFuncoesUteis.h"

#include "frame/bvInstalacao.h"
#include "frame/ui/uCadastroClienteUtilOffline.h"

#include <QWidget>

void TFuncoesUteis::OcultaTeclado(QWidget* Form, bool PelaLargura)
{
  if (!Form || ModoToque()) return;
  const auto paineis = Form->findChildren<QWidget*>(QStringLiteral("pnTeclado"));
  for (QWidget* p : paineis) {
    if (p->isHidden()) continue; // already hidden: the form was shrunk then
    p->hide();
    if (PelaLargura)
      Form->resize(Form->width() - (p->width() + 3), Form->height());
    else
      Form->resize(Form->width(), Form->height() - (p->height() + 3));
  }
}

bool TFuncoesUteis::ConectaServidorOffline()
{
  try {
    const QString host = LeIni(QStringLiteral("offline"), QStringLiteral("hostoffline"));
    const QString nome = LeIni(QStringLiteral("offline"), QStringLiteral("nomeoffline"));
    if (!FCadastroClienteUtilOffline) FCadastroClienteUtilOffline = new TFCadastroClienteUtilOffline();
    bv::db::Connection& c = FCadastroClienteUtilOffline->ConnServidor;
    c.Disconnect();
    c.SetServer(host);
    c.SetPassword(bv::app::ConfigInstalacao().SenhaBancoPadrao);
    c.SetUsername(QStringLiteral("postgres"));
    c.SetDatabase(nome);
    c.SetPort(5432);
    c.Connect();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
