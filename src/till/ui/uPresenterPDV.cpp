#include "till/ui/uPresenterPDV.h"

#include "till/ui/uFSolicitaCPFVenda.h"

TPresenterPDV::TPresenterPDV(std::shared_ptr<bv::ui::Presenter> anterior) : anterior_(std::move(anterior)) {}

bool TPresenterPDV::MostrarJanela(bv::ui::PedidoJanela& p)
{
  if (auto* r = dynamic_cast<TSolicitaCPFVendaRegras*>(&p)) return MostraSolicitaCPFVenda(*r);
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
