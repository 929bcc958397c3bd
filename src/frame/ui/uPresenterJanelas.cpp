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
#include <QPointer>
#include <QPushButton>

#include <memory>

namespace bv::app::ui {

namespace {

// A window of this call's own, in its global while the call lasts: a prompt opened from inside another
// one's loop (a queued key, say) never takes over, answers or frees the window of the one below, which
// is back in the global afterwards.
template <class T>
struct Vigente {
  T*& global;
  T* const anterior;
  const std::unique_ptr<T> janela;
  explicit Vigente(T*& g) : global(g), anterior(g), janela(std::make_unique<T>()) { global = janela.get(); }
  ~Vigente() { global = anterior; }
  T* operator->() const { return janela.get(); }
  Vigente(const Vigente&) = delete;
  Vigente& operator=(const Vigente&) = delete;
};

bool TemJanelas()
{
  return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// The loading window stays in front of every window: while a prompt asks or tells something it steps
// aside, and it comes back afterwards while it is still the one wanted.
class CarregandoAfastado {
public:
  CarregandoAfastado() : janela_(FCarregando), afastada_(janela_ && janela_->isVisible())
  {
    if (afastada_) janela_->hide();
  }
  ~CarregandoAfastado()
  {
    if (afastada_ && janela_ && janela_ == FCarregando) janela_->show();
  }
  CarregandoAfastado(const CarregandoAfastado&) = delete;
  CarregandoAfastado& operator=(const CarregandoAfastado&) = delete;

private:
  QPointer<TFCarregando> janela_;
  bool afastada_;
};

// The platform's standard box of a titled prompt: OK for a notice, the prompt's two captions otherwise.
bool CaixaPadrao(const bv::ui::Prompt& p)
{
  const bool pergunta = p.Tipo != bv::TAPressioneESC;
  QMessageBox caixa(p.Erro ? QMessageBox::Critical : pergunta ? QMessageBox::Question : QMessageBox::Information,
                    p.Titulo, p.Texto);
  caixa.setObjectName(QStringLiteral("CaixaMensagem"));
  if (!pergunta) {
    caixa.addButton(QMessageBox::Ok);
    caixa.exec();
    return false;
  }
  QPushButton* primeiro = caixa.addButton(p.Botao1, QMessageBox::YesRole);
  QPushButton* segundo = caixa.addButton(p.Botao2, QMessageBox::NoRole);
  caixa.setDefaultButton(p.Tipo == bv::TANaoSim ? segundo : primeiro);
  caixa.setEscapeButton(segundo);
  caixa.exec();
  return caixa.clickedButton() == primeiro;
}

} // namespace

TPresenterJanelas::TPresenterJanelas()
{
  TFAlertaBase::AcompanhaEntrada();
}

bool TPresenterJanelas::Mostrar(const bv::ui::Prompt& p)
{
  if (!TemJanelas()) {
    qWarning("%s", qUtf8Printable(p.Texto));
    return false;
  }
  const CarregandoAfastado afastado;
  if (!p.Titulo.isEmpty()) return CaixaPadrao(p);
  if (p.TelaCheia) {
    Vigente<TFAlertaTelaCheia> w{FAlertaTelaCheia};
    w->Prepara(p);
    w->exec();
    return w->Resposta;
  }
  Vigente<TFAlerta> w{FAlerta};
  AjustaTamanhoAlerta(w.janela.get(), p.Texto);
  w->Prepara(p);
  w->exec();
  return w->Resposta;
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
  const CarregandoAfastado afastado;
  Vigente<TFObterCampo> w{FObterCampo};
  w->Prepara(p);
  if (w->exec() != QDialog::Accepted) return false;
  Texto = w->Edit1->text();
  return true;
}

bool TPresenterJanelas::AutorizaAdministrador(const bv::ui::PedidoAutorizacao& p, bv::ui::RespostaAutorizacao& r)
{
  r = {};
  if (!TemJanelas()) return Presenter::AutorizaAdministrador(p, r);
  const CarregandoAfastado afastado;
  Vigente<TFADM> w{FADM};
  w->Prepara(p);
  if (w->exec() != QDialog::Accepted) return false;
  r = w->Resposta();
  return true;
}

bool TPresenterJanelas::MostrarJanela(bv::ui::PedidoJanela& p)
{
  if (!TemJanelas()) return Presenter::MostrarJanela(p);
  if (const bv::ui::TratadorJanela t = bv::ui::TratadorDe(p.Janela())) return t(p);
  qWarning("%s", qUtf8Printable(p.Janela()));
  bv::ui::Prompt aviso;
  aviso.Texto = QStringLiteral("Função Não Disponível!");
  Mostrar(aviso);
  return false;
}

void TIndicadorCarregandoJanela::Cria()
{
  if (!FCarregando && TemJanelas()) FCarregando = new TFCarregando();
}

void TIndicadorCarregandoJanela::Mostra()
{
  // The pump below may run a handler that shuts this window (or opens another): only the window still
  // current afterwards is brought to the front.
  const QPointer<TFCarregando> w = FCarregando;
  if (!w) return;
  w->show();
  QCoreApplication::processEvents();
  if (!w || w != FCarregando) return;
  w->raise();
}

void TIndicadorCarregandoJanela::Fecha()
{
  TFCarregando* w = FCarregando;
  FCarregando = nullptr;
  if (!w) return;
  w->close();
  // Freed once control is back in the event loop: a shut may come from a handler run inside this window's
  // own pump (its timer, a show, a text change), which must not return into a freed window.
  w->deleteLater();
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
