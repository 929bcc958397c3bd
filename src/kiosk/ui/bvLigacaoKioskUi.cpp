#include "kiosk/ui/bvLigacaoKioskUi.h"

#include "kiosk/bvGanchosKiosk.h"
#include "kiosk/ui/uaaIdentificacao.h"
#include "kiosk/ui/uaaPrincipal.h"
#include "kiosk/ui/uaaSelecionaFP.h"
#include "kiosk/ui/uaaVenda.h"

#include <QApplication>

namespace bv {

namespace {

// The window over the active modal one, so the modal order shows on screen.
QWidget* Pai()
{
  return QApplication::activeModalWidget();
}

template <class J, QString J::*Campo>
bool Mostra(QString& resultado)
{
  J janela(Pai());
  const bool ok = janela.Exibe() == QDialog::Accepted;
  resultado = ok ? janela.*Campo : QString();
  return ok;
}

} // namespace

void LigaKioskUi()
{
  namespace K = bv::kiosk::ganchos;
  K::MostraPrincipal = [] {
    TFaaPrincipal janela;
    janela.Exibe();
  };
  K::MostraTirarFoto = [](QByteArray& foto) {
    TFaaTirarFoto janela(Pai());
    const bool ok = janela.Exibe() == QDialog::Accepted;
    foto = ok ? janela.FotoBytes : QByteArray();
    return ok;
  };
  K::MostraSolicitaCPF = [](QString& cpf) { return Mostra<TFaaSolicitaCPF, &TFaaSolicitaCPF::Cpf>(cpf); };
  K::MostraSolicitaTelefone = [](QString& telefone) { return Mostra<TFaaSolicitaTelefone, &TFaaSolicitaTelefone::Telefone>(telefone); };
  K::MostraVenda = [] {
    TFaaVenda janela(Pai());
    janela.Exibe();
  };
  K::MostraVendaModelo2 = [] {
    TFaaVendaModelo2 janela(Pai());
    janela.Exibe();
  };
  K::MostraSelecionaFP = [] {
    TFaaSelecionaFP janela(Pai());
    janela.Exibe();
  };
  K::DispensaJanelas = [] { DispensaJanelasAutoAtendimento(); };
}

} // namespace bv
