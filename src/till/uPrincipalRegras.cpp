#include "till/uPrincipalRegras.h"

#include "till/bvGanchosPDV.h"

#include "frame/uFuncoesUteis.h"
#include "till/UPDV.h"
#include "till/uPDVInterno.h"
#include "till/uTelaPrincipal.h"

using bv::pdv::Caixa;
using bv::pdv::Configuracao;

namespace {

void Indisponivel()
{
  TFuncoesUteis::ExibeMensagem(QStringLiteral("Função Não Disponível!"), TAPressioneESC);
}

bool UsaSupervisor()
{
  return Configuracao("supervisor");
}

void StatusAposSupervisor()
{
  if (!UsaSupervisor()) return;
  if (!DM1->QCaixa.Active()) DM1->QCaixa.Open();
  if (Caixa("operadoraberto").AsBoolean() && Caixa("codfuncionarioaberturadia").AsInteger() > 0) {
    if (TPDV::CaixaLivre(false)) TPDV::ExibeStatusCaixa(0);
  } else {
    TPDV::ExibeStatusCaixa(2);
  }
}

int CodVendaTela()
{
  bv::db::Query& v = DM1->TabVenda;
  return v.Active() && !v.IsEmpty() ? v.FieldByName(QStringLiteral("codvenda")).AsInteger() : 0;
}

void SequenciaPagamento()
{
  const int codvenda = CodVendaTela();
  TFuncoesUteis::IniciaDesempenho(QStringLiteral("F3 - abre pagamento (venda ") + QString::number(codvenda) +
                                  QStringLiteral(")"));
  try {
    if (TPDV::ConferenciaItensVenda(codvenda)) {
      TFuncoesUteis::MarcaDesempenho(QStringLiteral("ConferenciaItensVenda"));
      if (bv::pdv::ganchos::ChamaPagamento)
        bv::pdv::ganchos::ChamaPagamento(codvenda);
      else
        Indisponivel();
    }
    TPDV::AtualizaVendaAberta();
    TFuncoesUteis::MarcaDesempenho(QStringLiteral("AtualizaVendaAberta (retorno do F3)"));
  } catch (...) {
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

QString TPrincipalRegras::MensagemCaixaBloqueado()
{
  QString nome;
  if (DM1->QFuncionario.Active() && !DM1->QFuncionario.IsEmpty())
    nome = DM1->QFuncionario.FieldByName(QStringLiteral("nome")).AsString();
  return QStringLiteral("Caixa bloqueado para venda pois a senha utilizada para abrir o PDV não confere com o "
                        "operador aberto, favor fechar o operador para desbloquear o PDV ou entrar com a senha "
                        "do operador ") +
         nome;
}

bool TPrincipalRegras::ConfirmaSaida()
{
  if (!TFuncoesUteis::ExibeMensagem(QStringLiteral("Deseja realmente sair do sistema?"), TASimNao)) return false;
  if (Configuracao("sairdosistemacomsenha") && !TFuncoesUteis::AutorizaAdministrador()) return false;
  return true;
}

TPrincipalRegras::Resultado TPrincipalRegras::TeclaPressionada(int tecla, Qt::KeyboardModifiers modificadores)
{
  const bool ctrl = modificadores.testFlag(Qt::ControlModifier);
  auto com = [&](int k) { return ctrl && tecla == k; };
  auto sem = [&](int k) { return tecla == k; };

  if (sem(Qt::Key_F12)) {
    Indisponivel(); // the supervisor menu
    StatusAposSupervisor();
  }
  if (DM1->BloqueadoSomenteFechamento) {
    TFuncoesUteis::ExibeMensagem(MensagemCaixaBloqueado(), TAPressioneESC);
    return Resultado::Nada;
  }
  if (com(Qt::Key_B)) Indisponivel(); // mobile top-up
  if (com(Qt::Key_S)) Indisponivel(); // support window
  if (sem(Qt::Key_F5)) {
    if (TFuncoesUteis::FuncaoIndisponivelOffline()) return Resultado::Nada;
    Indisponivel(); // comanda, table, delivery or order import
  }
  if (sem(Qt::Key_F6)) TPDV::CancelaVenda();
  if (sem(Qt::Key_Escape) && ConfirmaSaida()) return Resultado::Sair;
  if (com(Qt::Key_C)) Indisponivel(); // colour window
  if (com(Qt::Key_R)) Indisponivel(); // management-receipt reprint
  if (com(Qt::Key_A)) TPDV::AtualizaListaProdutos();
  if (com(Qt::Key_T)) Indisponivel(); // exchange coupon
  if (com(Qt::Key_I)) Indisponivel(); // previous-receipt import
  if (com(Qt::Key_L)) {
    if (TFuncoesUteis::FuncaoIndisponivelOffline()) return Resultado::Nada;
    Indisponivel(); // customer credit limit
  }
  if (com(Qt::Key_P)) {
    if (TFuncoesUteis::FuncaoIndisponivelOffline()) return Resultado::Nada;
    Indisponivel(); // gift lists
  }
  if (com(Qt::Key_G)) {
    if (Configuracao("pdvabrirgavetacomsenha") && !TFuncoesUteis::AutorizaAdministrador())
      return Resultado::Nada;
    try {
      TPDV::AbreGaveta(0);
    } catch (const std::exception& e) {
      TFuncoesUteis::ExibeMensagem(bv::ExceptionMessage(e), TAPressioneESC);
    }
  }
  if (com(Qt::Key_M)) Indisponivel(); // sales viewer
  if (com(Qt::Key_U)) Indisponivel(); // last receipt
  if (com(Qt::Key_F)) {
    if (TFuncoesUteis::FuncaoIndisponivelOffline()) return Resultado::Nada;
    if (Configuracao("utilizafarmaciapopular")) Indisponivel(); // Farmácia Popular
  }
  if (sem(Qt::Key_F9)) {
    if (TFuncoesUteis::FuncaoIndisponivelOffline()) return Resultado::Nada;
    Indisponivel(); // receivables
  }
  if (sem(Qt::Key_F2)) {
    TFuncoesUteis::Carregando(TCInicio);
    TPDV::IniciaVenda(QString(), 0);
    TFuncoesUteis::Carregando(TCFim);
  }
  if (sem(Qt::Key_F10)) Indisponivel(); // short configuration
  if (sem(Qt::Key_F3)) SequenciaPagamento();
  if (sem(Qt::Key_F4) && Configuracao("pdvf4alterarpreco")) Indisponivel(); // sold-item price change
  if (sem(Qt::Key_F7)) Indisponivel(); // code look-up
  if (sem(Qt::Key_F8)) Indisponivel(); // product look-up
  if (sem(Qt::Key_F11)) TPDV::CancelaItem(0);
  if (com(Qt::Key_D)) Indisponivel(); // item discount and surcharge
  if (com(Qt::Key_N) && Configuracao("conferenciapdv")) TPDV::TransformaUltimoPedidoEmNFCe();
  return Resultado::Nada;
}

void TPrincipalRegras::FormShow()
{
  TPDV::LimpaTotaisTela();
  TPDV::RecuperaVendaAberta(0);
  if (!DM1->QCaixa.Active()) DM1->QCaixa.Open();
  const QString status = Caixa("status").AsString();
  if (UsaSupervisor()) {
    if (!Caixa("operadoraberto").AsBoolean()) TPDV::ExibeStatusCaixa(2);
    else if (status == u"Livre") TPDV::ExibeStatusCaixa(0);
  } else if (status == u"Livre") {
    TPDV::ExibeStatusCaixa(0);
  }
  if (DM1->BloqueadoSomenteFechamento) TFuncoesUteis::ExibeMensagem(MensagemCaixaBloqueado(), TAPressioneESC);
}
