// The client routines that use the offline registration window.
#include "frame/uDMUteis.h"
#include "frame/uFuncoesUteis.h"
#include "frame/uPedidosJanela.h"
#include "frame/uCadastroClienteUtilOffline.h"

namespace {

TFCadastroClienteUtilOffline& JanelaOffline()
{
  if (!FCadastroClienteUtilOffline) FCadastroClienteUtilOffline = new TFCadastroClienteUtilOffline();
  TFCadastroClienteUtilOffline& w = *FCadastroClienteUtilOffline;
  // The server's rows are read with the statements of the till's own.
  if (DMUteis && w.TabCliente.SQLText().trimmed().isEmpty()) {
    w.TabCliente.SetSQL(DMUteis->TabCliente.SQLText());
    w.TabCliente.SetCachedUpdates(true);
    w.TabCliente.ParamByName(QStringLiteral("codcliente")).SetDataType(bv::db::ftInteger);
    w.QListaCidade.SetSQL(DMUteis->QListaCidade.SQLText());
  }
  w.QListaCidade.Close();
  w.QListaCidade.Open();
  return w;
}

// Frees the offline window on every way out.
struct LiberacaoOffline {
  ~LiberacaoOffline()
  {
    TFCadastroClienteUtilOffline* w = FCadastroClienteUtilOffline;
    FCadastroClienteUtilOffline = nullptr;
    delete w;
  }
};

void AbreClienteOffline(bv::db::Query& TabCliente, int32_t Codigo)
{
  TabCliente.Close();
  TabCliente.ParamByName(QStringLiteral("codcliente")).SetAsInteger(Codigo);
  TabCliente.Open();
}

} // namespace

int32_t TFuncoesUteis::CadastraCliente()
{
  if (!CaixaOffline()) return bv::frame::CadastraClienteLocal();
  if (ConectaServidorOffline()) return CadastraClienteOffline();
  ExibeMensagem(QStringLiteral("Função Não Disponível!"), TAPressioneESC);
  return 0;
}

void TFuncoesUteis::EditaCliente(int32_t Codigo)
{
  if (!CaixaOffline()) return bv::frame::EditaClienteLocal(Codigo);
  if (ConectaServidorOffline())
    EditaClienteOffline(Codigo);
  else
    ExibeMensagem(QStringLiteral("Função Não Disponível!"), TAPressioneESC);
}

int32_t TFuncoesUteis::CadastraClienteOffline()
{
  LiberacaoOffline liberacao;
  TFCadastroClienteUtilOffline& w = JanelaOffline();
  AbreClienteOffline(w.TabCliente, 0);
  w.TabCliente.Append();
  TPedidoCadastroCliente p(true, w.TabCliente, w.QListaCidade);
  bv::ui::GetPresenter()->MostrarJanela(p);
  w.CodCliente = p.CodCliente;
  w.confirmou = p.confirmou;
  if (p.CodCliente > 0) {
    AbreClienteOffline(w.TabCliente, p.CodCliente); // the row as the server stored it
    bv::frame::CopiaClienteServidor(w.TabCliente, p.CodCliente);
  }
  return p.CodCliente;
}

void TFuncoesUteis::EditaClienteOffline(int32_t Codigo)
{
  LiberacaoOffline liberacao;
  TFCadastroClienteUtilOffline& w = JanelaOffline();
  AbreClienteOffline(w.TabCliente, Codigo);
  w.TabCliente.Edit();
  TPedidoCadastroCliente p(true, w.TabCliente, w.QListaCidade);
  bv::ui::GetPresenter()->MostrarJanela(p);
  w.CodCliente = p.CodCliente;
  w.confirmou = p.confirmou;
  if (!p.confirmou) return;
  AbreClienteOffline(w.TabCliente, Codigo);
  if (w.TabCliente.IsEmpty()) return; // gone from the server meanwhile: nothing to copy
  bv::frame::CopiaClienteServidor(w.TabCliente, Codigo);
}
