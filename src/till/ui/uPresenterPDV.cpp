#include "till/ui/uPresenterPDV.h"

#include "platform/ui/bvJanelasPedidas.h"

#include "till/uCampoImagem.h"
#include "till/uPDVJanelas.h"
#include "till/ui/uConsultas.h"
#include "till/ui/uFSolicitaCPFVenda.h"

#include <QApplication>
#include <QFileDialog>

TPresenterPDV::TPresenterPDV(std::shared_ptr<bv::ui::Presenter> anterior) : anterior_(std::move(anterior)) {}

bool TPresenterPDV::MostrarJanela(bv::ui::PedidoJanela& p)
{
  if (auto* r = dynamic_cast<TSolicitaCPFVendaRegras*>(&p)) return MostraSolicitaCPFVenda(*r);
  if (auto* d = dynamic_cast<TPedidoAbrirImagem*>(&p)) {
    d->Arquivo = QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), QString(),
                                              FiltroDialogo(d->Filtro));
    return !d->Arquivo.isEmpty();
  }
  bool tratada = false;
  if (const bool r = MostraConsulta(p, tratada); tratada) return r;
  if (const bool r = MostraDialogoItem(p, tratada); tratada) return r;
  // A window another part of the program shows (its handler installed by its wiring routine) goes on to
  // the program's presenter; the sale routines' other windows are not part of the program yet.
  // The request being passed on is not passed again when its handler comes back here.
  static thread_local const bv::ui::PedidoJanela* repassada = nullptr;
  if (repassada != &p && bv::ui::TratadorDe(p.Janela())) {
    struct Restaura {
      const bv::ui::PedidoJanela* antes;
      ~Restaura() { repassada = antes; }
    } restaura{repassada};
    repassada = &p;
    return anterior_->MostrarJanela(p);
  }
  if (auto* j = dynamic_cast<TPedidoJanelaPDV*>(&p)) {
    j->Indisponivel = true;
    return false;
  }
  return anterior_->MostrarJanela(p);
}

std::shared_ptr<TPresenterPDV> TPresenterPDV::Instala()
{
  auto p = std::make_shared<TPresenterPDV>(bv::ui::GetPresenter());
  bv::ui::SetPresenter(p);
  return p;
}

void TPresenterPDV::Remove(const std::shared_ptr<TPresenterPDV>& p)
{
  if (!p) return;
  if (bv::ui::GetPresenter() == p) bv::ui::SetPresenter(p->Anterior());
}

QString TPresenterPDV::FiltroDialogo(const QString& pares)
{
  const QStringList partes = pares.split(u'|');
  QStringList filtros;
  for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
    QString nome = partes[i];
    if (const qsizetype p = nome.indexOf(u'('); p >= 0) nome.truncate(p);
    filtros << nome.trimmed() + QStringLiteral(" (") + QString(partes[i + 1]).replace(u';', u' ') +
                   QStringLiteral(")");
  }
  return filtros.join(QStringLiteral(";;"));
}
