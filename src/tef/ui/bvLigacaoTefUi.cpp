#include "tef/ui/bvLigacaoTefUi.h"

#include "platform/ui/bvJanelasPedidas.h"
#include "tef/pdv/bvGanchosTef.h"
#include "tef/ui/uCarregandoTEF.h"
#include "tef/ui/uExibeMensagemTef.h"
#include "tef/ui/uFrmStatusSmartpos.h"
#include "tef/ui/uObterCampoTEF.h"
#include "tef/ui/uOpcoesTEF.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {
using namespace bv::tef;

TResultadoTef Resultado(int r, int voltar)
{
  return r == QDialog::Accepted ? TResultadoTef::Ok : r == voltar ? TResultadoTef::Voltar : TResultadoTef::Cancelar;
}

bool Opcoes(bv::ui::PedidoJanela& p)
{
  auto* r = dynamic_cast<TPedidoOpcoesTEF*>(&p);
  if (!r) return false;
  TFOpcoesTEF w;
  w.SetTitulo(r->Titulo);
  w.SetOpcoes(r->Opcoes);
  w.UsaTeclasDeAtalho = r->UsaTeclasDeAtalho;
  w.SetItemSelecionado(r->ItemSelecionado);
  r->Resultado = Resultado(w.exec(), TFOpcoesTEF::mrRetry);
  if (r->Resultado == TResultadoTef::Ok) r->ItemSelecionado = w.ItemSelecionado();
  return true;
}

bool Campo(bv::ui::PedidoJanela& p)
{
  auto* r = dynamic_cast<TPedidoObterCampoTEF*>(&p);
  if (!r) return false;
  TFObterCampoTEF w;
  w.SetTitulo(r->Titulo);
  w.Regras.TamanhoMaximo = r->TamanhoMaximo;
  w.Regras.TamanhoMinimo = r->TamanhoMinimo;
  w.Regras.SetMascara(r->Mascara);
  w.Regras.TipoCampo = r->TipoCampo;
  w.edtResposta->setText(r->Resposta);
  w.SetOcultar(r->Ocultar);
  w.edtResposta->setReadOnly(r->SomenteLeitura);
  w.btnVoltar->setVisible(r->ExibeVoltar);
  r->Resultado = Resultado(w.exec(), TFObterCampoTEF::mrRetry);
  r->Resposta = w.Resposta();
  return true;
}

bool Mensagem(bv::ui::PedidoJanela& p)
{
  auto* r = dynamic_cast<TPedidoExibeMensagemTef*>(&p);
  if (!r) return false;
  TFExibeMensagemTef w;
  w.SetMensagem(r->Mensagem);
  w.TempoEspera = r->TempoEspera;
  w.exec();
  return true;
}
} // namespace

void bv::LigaTefUi()
{
  namespace g = bv::tef::ganchos;
  g::CriaTelaEsperaTEF = [] { return std::unique_ptr<ITelaEsperaTEF>(new TFCarregandoTEF()); };
  g::CriaTelaStatusSmartpos = [] { return std::unique_ptr<ITelaStatusSmartpos>(new TFrmStatusSmartpos()); };
  bv::ui::InstalaTratadorJanela(g::JanelaOpcoesTEF.Nome(), &Opcoes);
  bv::ui::InstalaTratadorJanela(g::JanelaObterCampoTEF.Nome(), &Campo);
  bv::ui::InstalaTratadorJanela(g::JanelaExibeMensagemTef.Nome(), &Mensagem);
}
