#include "till/UPDV.h"

#include "entities/sale/Controller.Venda.h"
#include "fiscal/nfce/ubvNFeSessao.h"
#include "frame/bvAviso.h"
#include "frame/cFuncoesConexaoBanco.h"
#include "frame/uFuncoesUteis.h"
#include "persistence/bvLinha.h"
#include "till/bvEstacao.h"
#include "till/bvGanchosPDV.h"
#include "till/uConsultaClienteLimiteRegras.h"
#include "till/uCupomDeTrocaRegras.h"
#include "till/uItensCupomAnteriorRegras.h"
#include "till/uPDVInterno.h"
#include "till/uPDVJanelas.h"
#include "till/uReimprimirGerencialRegras.h"
#include "till/uTelaPrincipal.h"
#include "till/uVisualizarVendasRegras.h"

#include <array>

using bv::Indisponivel;
using bv::pdv::Configuracao;
namespace G = bv::pdv::ganchos;

namespace {

// A window of another part of the program; true when it was confirmed.
bool Janela(TPedidoJanelaComando& pedido)
{
  return bv::ui::GetPresenter()->MostrarJanela(pedido);
}
bool Janela(const bv::ui::JanelaPedida& nome)
{
  TPedidoJanelaComando pedido(nome.Nome());
  return Janela(pedido);
}

// The loading window for the length of f, also when f raises.
template <class F>
void ComCarregando(F&& f)
{
  TFuncoesUteis::Carregando(TCInicio);
  struct Fim {
    ~Fim() { TFuncoesUteis::Carregando(TCFim); }
  } fim;
  f();
}

// The station's two settings rows.
std::array<bv::db::Query*, 2> TabelasConfiguracao()
{
  bv::pdv::IEstacao& e = bv::pdv::Estacao();
  return {&e.TabelaConfiguracao(bv::config::TTabelaConfig::Configuracao),
          &e.TabelaConfiguracao(bv::config::TTabelaConfig::Configuracao2)};
}

} // namespace

const bv::EntityMeta& bv::pdv::TSaldoCliente::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TSaldoCliente>("uPDVInterno.TSaldoCliente")
                                       .prop(BV_MEMBRO(Disponivel))
                                       .prop(BV_MEMBRO(Emaberto))
                                       .prop(BV_MEMBRO(Limitecalculado))
                                       .build();
  return m;
}

bv::pdv::TSaldoCliente bv::pdv::SaldoCliente(int codcliente)
{
  bv::db::Query& q = Estacao().Comando(bv::dm1sql::TComando::SaldoDisponivelCliente);
  q.Close();
  q.ParamByName(QStringLiteral("codcliente")).SetAsInteger(codcliente);
  q.Open();
  return q.IsEmpty() ? TSaldoCliente() : bv::LeLinha<TSaldoCliente>(q);
}

double TPDV::SaldoCreditoCliente(int codcliente)
{
  const bv::pdv::TSaldoCliente s = bv::pdv::SaldoCliente(codcliente);
  return CaixaOffline() ? s.Limitecalculado : s.Disponivel;
}

bool TPDV::CaixaOffline()
{
  return TFuncoesUteis::CaixaOffline();
}

void TPDV::AbreImportacaoItensCupomAnterior()
{
  if (Configuracao("senhaimportaritenspdv") &&
      !TFuncoesUteis::AutorizaAdministrador(0, QStringLiteral("Importação de Itens de Cupom Anterior"), QStringLiteral("TFPrincipal")))
    return;
  TItensCupomAnteriorRegras janela;
  bv::ui::GetPresenter()->MostrarJanela(janela);
}

void TPDV::AbreConfiguracaoCor()
{
  if (!TFuncoesUteis::AutorizaAdministrador(0, QStringLiteral("Configuração de Cores"), QStringLiteral("TFPrincipal"))) return;
  bv::db::Query& caixa = bv::pdv::Estacao().LinhaCaixa();
  caixa.Edit();
  try {
    Janela(G::JanelaConfiguraCor);
  } catch (...) {
    if (caixa.State() != bv::db::dsBrowse) caixa.Cancel();
    throw;
  }
  // A window that did not store the row leaves it unchanged.
  if (caixa.State() != bv::db::dsBrowse) caixa.Cancel();
}

void TPDV::AbreConsultaCliente()
{
  TConsultaClienteLimiteRegras janela;
  bv::ui::GetPresenter()->MostrarJanela(janela);
}

void TPDV::VisualizarVendas()
{
  if (Configuracao("pdv_senha_adm_visualizarvendas") &&
      !TFuncoesUteis::AutorizaAdministrador(0, QStringLiteral("Visualização de Vendas"), QStringLiteral("TFPrincipal")))
    return;
  TVisualizarVendasRegras janela;
  bv::ui::GetPresenter()->MostrarJanela(janela);
}

void TPDV::ReimprimirGerencial()
{
  if (!CaixaLivre(true)) return;
  if (!TFuncoesUteis::AutorizaAdministrador(0, QStringLiteral("Reimpressão"), QStringLiteral("TFPrincipal"))) return;
  ComCarregando([] {
    TReimprimirGerencialRegras janela;
    bv::ui::GetPresenter()->MostrarJanela(janela);
  });
}

void TPDV::AbreCupomDeTroca(int codvenda)
{
  if (!CaixaLivre(true)) return;
  TCupomDeTrocaRegras janela;
  janela.CodVenda = codvenda;
  bv::ui::GetPresenter()->MostrarJanela(janela);
}

void TPDV::AbreConfiguracaoMinima(bool Banco)
{
  if (Banco && !TFuncoesUteis::AutorizaAdministrador(0, QStringLiteral("Configuração"), QStringLiteral("TFPrincipal"))) return;
  if (TFuncoesUteis::CaixaOffline()) {
    Janela(G::JanelaConfiguracaoMinima);
    return;
  }
  TPedidoJanelaComando pedido(G::JanelaConfiguracao.Nome());
  pedido.Banco = Banco;
  Janela(pedido);
}

void TPDV::EfetuaRecargaCelular()
{
  if (!CaixaLivre(true)) return;
  if (!G::RecargaCelularTEF) {
    Indisponivel();
    return;
  }
  try {
    G::RecargaCelularTEF();
  } catch (const std::exception&) {
    // The top-up's own dialogue told the operator; nothing is recorded.
  }
}

bool TPDV::SairSistema(bool SemConfirmacao)
{
  if (!SemConfirmacao) {
    // "Não" is the default: Enter after a stray Esc never ends the till, least of all in the middle of a sale.
    const QString pergunta = QStringLiteral("Deseja realmente sair do sistema?");
    if (!TFuncoesUteis::ExibeMensagem(
            VendaEmAndamento() ? QStringLiteral("Existe uma Venda em Aberto!\r") + pergunta : pergunta, TANaoSim))
      return false;
    // A user refused at the shift's consent did nothing on the till: he leaves without asking anyone.
    if (Configuracao("sairdosistemacomsenha") && !bv::pdv::Estacao().BloqueadoSomenteFechamento() &&
        !TFuncoesUteis::AutorizaAdministrador(0, QStringLiteral("Saída do Sistema"), QStringLiteral("TFPrincipal")))
      return false;
  }
  if (Configuracao("bkpaofecharpdv")) {
    if (G::EfetuaCopiaSeguranca)
      G::EfetuaCopiaSeguranca();
    else
      TFuncoesUteis::RegistraLogSemFalha(QString(), QStringLiteral("SairSistema"),
                                         QStringLiteral("Cópia de segurança não disponível no programa"));
  }
  // No process of this executable is ended by name here: the start's single-instance guard already ended
  // every older copy of the session, so the till itself is the only one left, and it ends by closing its
  // main window, with its orderly shut-down, where a signal to itself would cut it short.
  return true;
}

void TPDV::ImprimeUltimaVenda()
{
  ComCarregando([] {
    QString modelo = QStringLiteral("65");
    if (Configuracao("conferenciapdv") &&
        !TFuncoesUteis::ExibeMensagem(QStringLiteral("Qual o Tipo da Última Venda Que Deseja Imprimir?"),
                                      TAPersonalizado, QStringLiteral("NFC-e"), QStringLiteral("Pedido")))
      modelo = QStringLiteral("0");
    const int ultima = TController_Venda::GetUltimaVenda(bv::pdv::CaixaLido().Codcaixa, modelo);
    if (modelo == u"0") {
      if (G::ImprimePedidoPDV)
        G::ImprimePedidoPDV(ultima);
      else
        Indisponivel();
    } else {
      NFeSessao().Imprimir80C(ultima); // without a last sale it says there is none
    }
    bv::pdv::ImprimeDocumentosPagamento(bv::pdv::PrimeiroPagamentoGerencial(ultima));
  });
}

void TPDV::CarregaLogoPrincipal()
{
  if (!TelaPrincipal) return;
  bv::db::Field* f = bv::pdv::CampoConfiguracao("pdvlogoprincipal");
  TelaPrincipal->SetLogo(f && !f->IsNull() ? f->AsBytes() : QByteArray());
}

void TPDV::ReabreConfiguracaoCaixa()
{
  // The station's two settings rows and the working connection's settings with the emitter, each
  // connection's in one pipeline, both at once.
  const auto tabelas = TabelasConfiguracao();
  ReabreConfiguracao({tabelas[0], tabelas[1]});
}

void TPDV::AtualizaConfiguracao()
{
  for (bv::db::Query* q : TabelasConfiguracao())
    q->Active() ? q->Refresh() : q->Open();
  ReabreConfiguracao();
}

void TPDV::EditaConfiguracao()
{
  for (bv::db::Query* q : TabelasConfiguracao()) {
    if (!q->Active()) q->Open();
    q->Edit();
  }
}

void TPDV::GravaConfiguracao()
{
  for (bv::db::Query* q : TabelasConfiguracao()) {
    if (q->State() != bv::db::dsBrowse) q->Post();
    q->ApplyUpdates();
  }
  ReabreConfiguracao();
  LiberaNFeSessao();
}

void TPDV::CancelaConfiguracao()
{
  for (bv::db::Query* q : TabelasConfiguracao())
    if (q->Active() && q->State() != bv::db::dsBrowse) q->Cancel();
}
