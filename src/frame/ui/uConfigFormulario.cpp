#include "frame/ui/uConfigFormulario.h"

#include "entities/config/Controller.Config.h"
#include "frame/uFuncoesUteis.h"

#include <QWidget>

namespace {

const char* const kCarregada = "bvConfiguracoesCarregadas";

std::vector<IconfComponenteC*> Controles(QWidget* janela)
{
  std::vector<IconfComponenteC*> r;
  for (QObject* o : janela->findChildren<QObject*>())
    if (auto* c = dynamic_cast<IconfComponenteC*>(o)) r.push_back(c);
  return r;
}

// Runs `passo` between the two calls of the loading window, which goes away also when it raises.
template <class F>
void ComCarregando(F passo)
{
  TFuncoesUteis::Carregando(TCInicio);
  try {
    passo();
  } catch (...) {
    TFuncoesUteis::Carregando(TCFim);
    throw;
  }
  TFuncoesUteis::Carregando(TCFim);
}

} // namespace

void CarregaConfiguracoesFormulario(QWidget* janela)
{
  janela->setProperty(kCarregada, false);
  ComCarregando([&] {
    TConfigFormulario f(Controles(janela));
    f.Carrega();
    janela->setProperty(kCarregada, true);
  });
}

void GravaConfiguracoesFormulario(QWidget* janela)
{
  ComCarregando([&] {
    TConfigFormulario f(Controles(janela), janela->property(kCarregada).toBool());
    f.Grava();
  });
}
