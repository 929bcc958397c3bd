/*
 * Hands each key of the till's main window to its sale routine and runs the steps of the window's
 * first showing in a fixed order. No state is kept here between calls: the sale on screen, the
 * till row, the settings and the blocked state are asked of the station each time. The window is
 * reached through TelaPrincipal, which may be null. F3 and the touch button meet in one guarded
 * road to the payment window. Routines supplied as hooks are tested before the call, and the
 * start-up steps go through a replaceable object whose default forwards to the till's own
 * routines.
 */
#include "till/uPrincipalRegras.h"

#include "frame/bvAviso.h"
#include "frame/bvEncerramento.h"
#include "frame/bvGanchos.h"
#include "frame/uDMModulos.h"
#include "frame/uFuncoesUteis.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/DateTime.h"
#include "till/UPDV.h"
#include "till/bvEstacao.h"
#include "till/bvGanchosPDV.h"
#include "till/uFuncoesTouch.h"
#include "till/uNFCe.h"
#include "till/uOperador.h"
#include "till/uPDVInterno.h"
#include "till/uTelaPrincipal.h"

using bv::Indisponivel;

namespace {

// A step that runs only when its routine is part of the program.
void SeHouver(const bv::Gancho<void()>& g)
{
  // An empty hook is passed over without a message, unlike in Comando.
  if (g) g();
}

// Without operator control the status line is left as it was. Otherwise status 2 shows unless an
// operator is open and CodFuncionarioAberturaDia is above 0; with both, status 0 shows only if
// CaixaLivre(false) agrees, and if not, nothing is changed.
void StatusAposSupervisor()
{
  if (!bv::pdv::UsaSupervisor()) return;
  // CaixaLido goes to the database only when the station holds no till. A shift opened or ended in
  // the menu still shows here, because the shift routines read the till row again after writing
  // it.
  const TCaixa caixa = bv::pdv::CaixaLido();
  if (caixa.OperadorAberto && caixa.CodFuncionarioAberturaDia > 0) {
    if (TPDV::CaixaLivre(false)) TPDV::ExibeStatusCaixa(0);
  } else {
    TPDV::ExibeStatusCaixa(2);
  }
}

// The payment window of the sale on screen, never on a blocked till, and only in a shift: the payments
// belong to the shift open on the till (a sale taken up after its shift ended included).
void AbrePagamento(int codvenda)
{
  // CaixaBloqueado gives its own message, so the refusal needs no other. It is asked before the
  // shift guard because a blocked till does have an open shift.
  if (bv::pdv::CaixaBloqueado()) return;
  if (!bv::pdv::VerificaOperadorAberto()) {
    TPDV::ExibeStatusCaixa(2);
    return;
  }
  if (bv::pdv::ganchos::ChamaPagamento) bv::pdv::ganchos::ChamaPagamento(codvenda);
  else Indisponivel();
}

void SequenciaPagamento()
{
  // Read once, so that the item check and the payment work on the same sale even if the screen
  // changes between them.
  const int codvenda = bv::pdv::Estacao().CodVendaTela();
  TFuncoesUteis::IniciaDesempenho(QStringLiteral("F3 - abre pagamento (venda ") + QString::number(codvenda) +
                                  QStringLiteral(")"));
  try {
    if (TPDV::ConferenciaItensVenda(codvenda)) {
      TFuncoesUteis::MarcaDesempenho(QStringLiteral("ConferenciaItensVenda"));
      AbrePagamento(codvenda);
    }
    // Runs whether the payment was opened, refused by a guard or stopped by the item check, so the
    // screen follows the sale as it now stands.
    TPDV::AtualizaVendaAberta();
    TFuncoesUteis::MarcaDesempenho(QStringLiteral("AtualizaVendaAberta (retorno do F3)"));
  } catch (...) {
    // The timing begun above is closed on this path too; the search box gets the focus back only
    // when nothing was raised.
    TFuncoesUteis::FinalizaDesempenho();
    throw;
  }
  TFuncoesUteis::FinalizaDesempenho();
  if (TelaPrincipal) {
    TelaPrincipal->SelecionaTextoPesquisa();
    TelaPrincipal->FocaPesquisa();
  }
}

} // namespace

void TPassosAbertura::VerificaAmbienteNFCe()
{
  TNFCe::VerificaAmbienteNFCe();
}
void TPassosAbertura::VerificaSaidaContingencia()
{
  TNFCe::VerificaSaidaContingencia();
}
void TPassosAbertura::VerificaCFOPAliquotas()
{
  TNFCe::VerificaCFOPAliquotas();
}
void TPassosAbertura::VerificaCertificadoDigital()
{
  TNFCe::VerificaCertificadoDigital();
}
void TPassosAbertura::CriarDMReceituario()
{
  if (bv::pdv::ganchos::CriarDMReceituario) bv::pdv::ganchos::CriarDMReceituario();
}
void TPassosAbertura::RecuperaOperadorAberto()
{
  // The operator's name is dropped. What the start-up uses of this step is the station's
  // BloqueadoSomenteFechamento, read later in FormShow.
  bv::pdv::RecuperaOperadorAberto();
}
void TPassosAbertura::CarregaLogoPrincipal()
{
  TPDV::CarregaLogoPrincipal();
}
void TPassosAbertura::ConfiguraTelaTouch()
{
  TFuncoesTouch::ConfiguraTelaTouch();
}
void TPassosAbertura::EntrarContingenciaPDV()
{
  TNFCe::EntrarContingenciaPDV();
}

TPassosAbertura& PassosAberturaPDV()
{
  static TPassosAbertura passos;
  return passos;
}

bool TPrincipalRegras::ConfirmaSaida()
{
  return TPDV::SairSistema(false);
}

// The tests run one after another without else, so a key goes through the whole list unless a line
// returns. `sem` ignores modifiers: Ctrl+F5 also acts as F5. `com` needs Ctrl but accepts Shift or
// Alt beside it.
TPrincipalRegras::Resultado TPrincipalRegras::TeclaPressionada(int tecla, Qt::KeyboardModifiers modificadores)
{
  namespace g = bv::pdv::ganchos;
  bv::pdv::IEstacao& estacao = bv::pdv::Estacao();
  const bool ctrl = modificadores.testFlag(Qt::ControlModifier);
  auto com = [&](int k) { return ctrl && tecla == k; };
  auto sem = [&](int k) { return tecla == k; };
  auto offline = [] { return TFuncoesUteis::FuncaoIndisponivelOffline(); };

  // Stands before the blocked-till guard because the supervisor menu is where the shift that
  // blocks the till is ended. The guard then reads the state the menu left: a till still blocked
  // answers Recusada with its message, a released one goes on to Nada.
  if (sem(Qt::Key_F12)) AbreSupervisor();
  // A blocked till still lets its user leave.
  if (!sem(Qt::Key_Escape) && bv::pdv::CaixaBloqueado()) return Resultado::Recusada;
  if (com(Qt::Key_B)) TPDV::EfetuaRecargaCelular();
  if (com(Qt::Key_S)) TPDV::AbreSuporte();
  if (sem(Qt::Key_F5)) {
    if (offline()) return Resultado::Nada;
    Comando(g::ChamaImportacao);
  }
  if (sem(Qt::Key_F6)) TPDV::CancelaVenda();
  // When the question is declined, no later test matches Esc and the answer is Nada.
  if (sem(Qt::Key_Escape) && ConfirmaSaida()) return Resultado::Sair;
  if (com(Qt::Key_C)) TPDV::AbreConfiguracaoCor();
  if (com(Qt::Key_R)) TPDV::ReimprimirGerencial();
  if (com(Qt::Key_A)) TPDV::AtualizaListaProdutos();
  if (com(Qt::Key_T)) TPDV::AbreCupomDeTroca(0);
  if (com(Qt::Key_I)) TPDV::AbreImportacaoItensCupomAnterior();
  if (com(Qt::Key_L)) {
    if (offline()) return Resultado::Nada;
    TPDV::AbreConsultaCliente();
  }
  if (com(Qt::Key_P)) {
    if (offline()) return Resultado::Nada;
    TPDV::AbreListaPresentes();
  }
  if (com(Qt::Key_G)) {
    // The administrator is asked only when the setting is on; a refusal leaves before the drawer
    // is touched.
    if (estacao.Configuracao("pdvabrirgavetacomsenha") &&
        !TFuncoesUteis::AutorizaAdministrador(0, QStringLiteral("Abertura de Gaveta"), QStringLiteral("TFPrincipal")))
      return Resultado::Nada;
    // A drawer failure ends as a message, so it does not leave the key handler as an exception.
    try {
      TPDV::AbreGaveta(0);
    } catch (const std::exception& e) {
      TFuncoesUteis::ExibeFalha(QStringLiteral("TPrincipalRegras.AbreGaveta"), e,
                                QStringLiteral("Erro ao abrir a gaveta"));
    }
  }
  if (com(Qt::Key_M)) TPDV::VisualizarVendas();
  if (com(Qt::Key_U)) TPDV::ImprimeUltimaVenda();
  if (com(Qt::Key_F)) {
    if (offline()) return Resultado::Nada;
    if (estacao.Configuracao("utilizafarmaciapopular")) Comando(g::ChamaListaFP);
  }
  if (sem(Qt::Key_F9)) {
    if (offline()) return Resultado::Nada;
    Comando(g::AbreContasAReceber);
  }
  if (sem(Qt::Key_F2)) IniciaVenda();
  if (sem(Qt::Key_F10)) TPDV::AbreConfiguracaoMinima(true);
  if (sem(Qt::Key_F3)) SequenciaPagamento();
  if (sem(Qt::Key_F4) && estacao.Configuracao("pdvf4alterarpreco")) TPDV::AbreAlteracaoPreco();
  if (sem(Qt::Key_F7)) TPDV::AbreConsultaCodigo();
  if (sem(Qt::Key_F8)) TPDV::AbreConsultaProduto();
  if (sem(Qt::Key_F11)) TPDV::CancelaItem(0);
  if (com(Qt::Key_D)) TPDV::AbreDescontoAcrescimoItem();
  if (com(Qt::Key_N) && estacao.Configuracao("conferenciapdv")) TPDV::TransformaUltimoPedidoEmNFCe();
  return Resultado::Nada;
}

void TPrincipalRegras::Comando(const bv::Gancho<void()>& g)
{
  if (g) g();
  else Indisponivel();
}

void TPrincipalRegras::IniciaVenda()
{
  TFuncoesUteis::Carregando(TCInicio);
  try {
    TPDV::IniciaVenda(QString(), 0);
  } catch (...) {
    // Without this the loading window would stay up after a failed start of sale.
    TFuncoesUteis::Carregando(TCFim);
    throw;
  }
  TFuncoesUteis::Carregando(TCFim);
}

void TPrincipalRegras::FechaVenda()
{
  // The blocked-till and open-shift guards of AbrePagamento still apply on this road.
  AbrePagamento(bv::pdv::Estacao().CodVendaTela());
}

void TPrincipalRegras::AbreSupervisor(bool status)
{
  bv::pdv::IEstacao& estacao = bv::pdv::Estacao();
  // Taken before the menu, which may release the till. Comparing it with the state afterwards
  // tells a shift ended just now from a till that was never blocked, and only the first leads to
  // the recovery.
  const bool bloqueado = estacao.BloqueadoSomenteFechamento();
  bv::pdv::AbreSupervisor();
  // The shift was ended there: the sale left open on the till is offered now.
  if (bloqueado && !estacao.BloqueadoSomenteFechamento()) TPDV::RecuperaVendaAberta(0);
  if (status) StatusAposSupervisor();
}

void TPrincipalRegras::FormShow(TPassosAbertura& Passos)
{
  ITelaPrincipal* tela = TelaPrincipal;
  bv::pdv::IEstacao& estacao = bv::pdv::Estacao();
  // Does nothing without a window, so the sequence can run with no screen attached.
  auto rotulo = [tela](TRotuloTela r, const QString& t) {
    if (tela) tela->SetRotulo(r, t);
  };
  rotulo(TRotuloTela::Data, bv::DateToStr(bv::Date()));
  TPDV::CarregaConfiguracaoCores();
  TPDV::LimpaTotaisTela();
  const bool restaurante = estacao.Configuracao("restaurante");
  rotulo(TRotuloTela::LegendaF5, restaurante ? QStringLiteral("F5  -  Importar Comanda")
                                             : QStringLiteral("F5  -  Importar Pedido"));
  Passos.VerificaAmbienteNFCe();
  Passos.VerificaSaidaContingencia();
  Passos.VerificaCFOPAliquotas();
  Passos.VerificaCertificadoDigital();
  // Who works on the open shift is settled before its open sale is offered: a user refused there never
  // takes it up.
  Passos.RecuperaOperadorAberto();
  TPDV::RecuperaVendaAberta(0);
  if (estacao.Farmacia()) Passos.CriarDMReceituario();
  rotulo(TRotuloTela::NumeroCaixa, bv::pdv::CaixaLido().Numerocaixa);
  // Read after the recovery step, which may have released the till; the status chosen below
  // depends on it.
  const TCaixa caixa = bv::pdv::CaixaLido();
  const QString status = caixa.Status;
  // A blocked till comes first, since its shift is open and the next branch could show it as free.
  // Under operator control a till without an operator gets 2. A status other than "Livre", with an
  // operator open, leaves the line as the earlier steps set it.
  if (estacao.BloqueadoSomenteFechamento()) {
    TPDV::ExibeStatusCaixa(2);
  } else if (bv::pdv::UsaSupervisor()) {
    if (!caixa.OperadorAberto) TPDV::ExibeStatusCaixa(2);
    else if (status == u"Livre") TPDV::ExibeStatusCaixa(0);
  } else if (status == u"Livre") {
    TPDV::ExibeStatusCaixa(0);
  }
  Passos.CarregaLogoPrincipal();
  Passos.ConfiguraTelaTouch();
  if (TFuncoesUteis::ModoAutoAtendimento()) {
    Passos.EntrarContingenciaPDV();
    SeHouver(bv::pdv::ganchos::ChamaPrincipalAutoAtendimento);
    // Left from the kiosk: the program ends, the rest of the start-up is not run.
    if (bv::app::EncerramentoSolicitado()) return;
  }
  rotulo(TRotuloTela::LegendaCtrlP, estacao.Configuracao("utilizafarmaciapopular")
                                        ? QStringLiteral("Ctrl  + F - Farmácia Popular")
                                        : QStringLiteral("Ctrl  + P - Presentes"));
  // Called for its message alone; the answer is not used, and the start-up goes on either way.
  bv::pdv::CaixaBloqueado();
  if (TFuncoesUteis::CaixaOffline()) Passos.EntrarContingenciaPDV();
  if (tela) {
    tela->ExibeRotulo(TRotuloTela::LegendaCtrlN, estacao.Configuracao("conferenciapdv"));
    // A count below 1 keeps the grid as it is.
    const int linhas = int(estacao.ConfiguracaoNumero("pdvtouchlinhasgrupo"));
    // The conversion cuts the fraction: 3.9 gives 3, and 0.5 gives 0, which counts as below 1.
    const int colunas = int(estacao.ConfiguracaoNumero("pdvtouchcolunasgrupo"));
    tela->DimensionaGradeGrupos(linhas, colunas);
  }
}
