#include "frame/ui/uPresenterJanelas.h"

#include "frame/ui/UCarregando.h"
#include "frame/ui/uADM.h"
#include "frame/ui/uObterCampo.h"
#include "frame/ui/uAlerta.h"
#include "frame/ui/uAlertaTelaCheia.h"
#include "platform/ui/bvJanelasPedidas.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>

namespace bv::app::ui {

namespace {

// Frees the window and clears its global on every way out.
template <class T>
struct Liberacao {
  T*& global;
  ~Liberacao()
  {
    T* w = global;
    global = nullptr;
    delete w;
  }
};

bool TemJanelas()
{
  return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

bool TPresenterJanelas::Mostrar(const bv::ui::Prompt& p)
{
  if (!TemJanelas()) {
    qWarning("%s", qUtf8Printable(p.Texto));
    return false;
  }
  if (p.TelaCheia) {
    if (!FAlertaTelaCheia) FAlertaTelaCheia = new TFAlertaTelaCheia();
    Liberacao<TFAlertaTelaCheia> liberacao{FAlertaTelaCheia};
    FAlertaTelaCheia->Prepara(p);
    FAlertaTelaCheia->exec();
    return FAlertaTelaCheia->Resposta;
  }
  if (!FAlerta) FAlerta = new TFAlerta();
  Liberacao<TFAlerta> liberacao{FAlerta};
  AjustaTamanhoAlerta(FAlerta, p.Texto);
  FAlerta->Prepara(p);
  FAlerta->exec();
  return FAlerta->Resposta;
}

void TPresenterJanelas::MostrarExcecao(const QString& mensagem)
{
  if (!TemJanelas()) {
    qWarning("%s", qUtf8Printable(mensagem));
    return;
  }
  QMessageBox::critical(nullptr, QApplication::applicationName(), mensagem);
}

bool TPresenterJanelas::ObterCampo(const bv::ui::PedidoCampo& p, QString& Texto)
{
  Texto.clear();
  if (!TemJanelas()) return Presenter::ObterCampo(p, Texto);
  if (!FObterCampo) FObterCampo = new TFObterCampo();
  Liberacao<TFObterCampo> liberacao{FObterCampo};
  FObterCampo->Prepara(p);
  if (FObterCampo->exec() != QDialog::Accepted) return false;
  Texto = FObterCampo->Edit1->text();
  return true;
}

bool TPresenterJanelas::AutorizaAdministrador(const bv::ui::PedidoAutorizacao& p, bv::ui::RespostaAutorizacao& r)
{
  r = {};
  if (!TemJanelas()) return Presenter::AutorizaAdministrador(p, r);
  if (!FADM) FADM = new TFADM();
  Liberacao<TFADM> liberacao{FADM};
  FADM->Prepara(p);
  if (FADM->exec() != QDialog::Accepted) return false;
  r = FADM->Resposta();
  return true;
}

bool TPresenterJanelas::MostrarJanela(bv::ui::PedidoJanela& p)
{
  if (!TemJanelas()) return Presenter::MostrarJanela(p);
  if (const bv::ui::TratadorJanela t = bv::ui::TratadorDe(p.Janela())) return t(p);
  qWarning("%s", qUtf8Printable(p.Janela()));
  Mostrar(bv::ui::Prompt{QStringLiteral("Função Não Disponível!"), bv::TAPressioneESC});
  return false;
}

void TIndicadorCarregandoJanela::Cria()
{
  if (!FCarregando && TemJanelas()) FCarregando = new TFCarregando();
}

void TIndicadorCarregandoJanela::Mostra()
{
  if (!FCarregando) return;
  FCarregando->show();
  QCoreApplication::processEvents();
  FCarregando->raise();
  FCarregando->activateWindow();
}

void TIndicadorCarregandoJanela::Fecha()
{
  TFCarregando* w = FCarregando;
  FCarregando = nullptr;
  if (!w) return;
  w->close();
  delete w;
}

bool TIndicadorCarregandoJanela::Existe() const
{
  return FCarregando != nullptr;
}

void TIndicadorCarregandoJanela::DefineTexto(const QString& Texto)
{
  if (!FCarregando) return;
  FCarregando->Label1->setText(Texto);
  QCoreApplication::processEvents();
}

void InstalaJanelas()
{
  if (!TemJanelas()) return;
  bv::ui::SetPresenter(std::make_shared<TPresenterJanelas>());
  bv::app::SetIndicadorCarregando(std::make_shared<TIndicadorCarregandoJanela>());
}

} // namespace bv::app::ui
