#include "kiosk/uFuncoesAutoAtendimento.h"

#include "entities/product/stock/bvEstoque.h"
#include "entities/product/stock/bvEstoque.Saida.h"
#include "entities/sale/Controller.ProdutoVenda.h"
#include "entities/sale/Controller.Venda.h"
#include "frame/uDM1.h"
#include "frame/uFuncoesUteis.h"
#include "kiosk/Controller.VendaFoto.h"
#include "kiosk/bvGanchosKiosk.h"
#include "payment/road/uFuncoesPagamentoPDV.h"
#include "persistence/bvTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "till/UPDV.h"
#include "till/bvEstacao.h"
#include "till/bvGanchosPDV.h"
#include "till/uPDVInterno.h"
#include "platform/rtl/bvLog.h"

#include <QTimer>

namespace {

namespace K = bv::kiosk::ganchos;
using bv::pdv::Configuracao;
using bv::pdv::ConfiguracaoNumero;

int CodVendaAtual()
{
  bv::db::Query& v = DM1->TabVenda;
  if (!v.Active()) v.Open();
  return v.IsEmpty() ? 0 : v.FieldByName(QStringLiteral("codvenda")).AsInteger();
}

double TotalVendaAtual()
{
  bv::db::Query& v = DM1->TabVenda;
  if (!v.Active()) v.Open();
  return v.IsEmpty() ? 0 : v.FieldByName(QStringLiteral("valortotalnf")).AsFloat();
}

void Som(const char* arquivo)
{
  try {
    TFuncoesUteis::TocaSom(QString::fromUtf8(arquivo), false);
  } catch (const std::exception& e) {
    bv::LogErro(QStringLiteral("AutoAtendimento.Som"), bv::ExceptionMessage(e));
  }
}

} // namespace

void TFuncoesAutoAtendimento::ChamaPrincipalAutoAtendimento()
{
  ParaTimerInatividade();
  ConcluiVendaPendente();
  if (K::MostraPrincipal) K::MostraPrincipal();
}

void TFuncoesAutoAtendimento::IniciaAutoAtendimento(const QString& codigo)
{
  // A sale left open by a failed finishing is settled before a new customer starts.
  if (!ConcluiVendaPendente()) return;
  if (!DM1->QListaProduto.Active()) TPDV::AtualizaListaProdutos(); // the scanner's look-up list
  TPDV::IniciaVenda(QString(), 0);
  if (!TPDV::VendaEmAndamento()) return;
  const int codvenda = CodVendaAtual();
  ReiniciaTimerInatividade();
  if (Configuracao("autoatendimentomodelo2")) {
    DM1->QListaProdutoAutoAtendimentoMod2.Close();
    DM1->QListaProdutoAutoAtendimentoMod2.Open();
    if (K::MostraVendaModelo2) K::MostraVendaModelo2();
    ParaTimerInatividade();
    return;
  }
  const bool identificado = (!Configuracao("aa_tirar_foto_iniciovenda") || SolicitaFotoAutoAtendimento(codvenda)) &&
                            (!Configuracao("aa_solicitar_cpf_iniciovenda") || SolicitaCPFAutoAtendimento(codvenda)) &&
                            (!Configuracao("aa_solicitar_telefone_iniciovenda") ||
                             SolicitaTelefoneAutoAtendimento(codvenda));
  if (!identificado) {
    if (TPDV::VendaEmAndamento()) TPDV::CancelaVenda();
    ParaTimerInatividade();
    return;
  }
  if (!codigo.trimmed().isEmpty()) LancaCodigo(codigo);
  if (K::MostraVenda) K::MostraVenda();
  ParaTimerInatividade();
}

bool TFuncoesAutoAtendimento::SolicitaFotoAutoAtendimento(int codvenda)
{
  QByteArray foto;
  if (!K::MostraTirarFoto || !K::MostraTirarFoto(foto)) return false;
  TController_VendaFoto::Salvar(codvenda, foto);
  return true;
}

bool TFuncoesAutoAtendimento::SolicitaCPFAutoAtendimento(int codvenda)
{
  QString cpf;
  if (!K::MostraSolicitaCPF || !K::MostraSolicitaCPF(cpf)) return false;
  TController_Venda::SetConsumidor(codvenda, QString(), cpf);
  return true;
}

bool TFuncoesAutoAtendimento::SolicitaTelefoneAutoAtendimento(int codvenda)
{
  QString telefone;
  if (!K::MostraSolicitaTelefone || !K::MostraSolicitaTelefone(telefone)) return false;
  TController_Venda::SetInformacaoComplementar(codvenda, telefone);
  return true;
}

bool TFuncoesAutoAtendimento::LancaCodigo(const QString& codigo)
{
  ReiniciaTimerInatividade();
  const bool lancou = TPDV::LancaItemAutoAtendimento(codigo.trimmed());
  lancou ? SomAdicionouItem() : SomErro();
  return lancou;
}

void TFuncoesAutoAtendimento::ReiniciaTimerInatividade()
{
  if (!DM1 || !TFuncoesUteis::ModoAutoAtendimento()) return;
  const int minutos = int(ConfiguracaoNumero("pdv_tempoinatividadecancelarvenda_autoatendimento"));
  if (minutos == 0) return;
  QTimer& t = DM1->tmInatividadeAutoAtendimento;
  t.stop();
  t.setInterval(minutos * 60000);
  t.start();
}

void TFuncoesAutoAtendimento::ParaTimerInatividade()
{
  if (DM1) DM1->tmInatividadeAutoAtendimento.stop();
}

void TFuncoesAutoAtendimento::CancelaAtendimentoPorInatividade()
{
  ParaTimerInatividade();
  if (!TFuncoesUteis::ModoAutoAtendimento()) return;
  if (!TPDV::CancelaVenda()) return;
  TFuncoesUteis::Carregando(TCFim);
  if (K::DispensaJanelas) K::DispensaJanelas();
}

bool TFuncoesAutoAtendimento::AlteraQuantidadeItemAutoAtendimento(int codvenda, int sequencia, double quantidade)
{
  if (!(quantidade > 0)) return false;
  std::unique_ptr<TProdutoVenda> item = TController_ProdutoVenda::Get(sequencia);
  if (!item || item->Sequencia <= 0 || item->StatusAtualizado) return false;
  const double acrescimo = quantidade - item->Quantidade;
  const bool baixaNoRegistro = !Configuracao("pdvbaixaestoquesomenteaofinalizarvenda");
  if (acrescimo > 0 && !Configuracao("estoquenegativo") && baixaNoRegistro &&
      !TbvEstoque::New()->Saida()->VerificarQuantidade(TTipoMovimentacao::tmVenda, item->Codproduto, acrescimo)) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Quantidade em Estoque Insuficiente!"), TAPressioneESC);
    return false;
  }
  bv::db::Connection* conn = &bv::pdv::Estacao().Conexao();
  bv::EmTransacao(conn, [&] {
    const bool movido = item->BaixouEstoque && !item->VoltouEstoque;
    auto saida = TbvEstoque::New(conn)->Saida();
    if (movido) saida->VoltaItem(TTipoMovimentacao::tmVenda, sequencia, true);
    bv::db::Query& q = DM1->QAtualizaQTDProdutoVenda;
    q.ParamByName(QStringLiteral("quantidade")).SetAsFloat(quantidade);
    q.ParamByName(QStringLiteral("sequencia")).SetAsInteger(sequencia);
    q.ExecSQL();
    if (movido) saida->BaixaItem(TTipoMovimentacao::tmVenda, sequencia);
  });
  TPDV::AtualizaTotalVendaAberta(codvenda);
  return true;
}

bool TFuncoesAutoAtendimento::DiminuiItem(int codprodutovenda, int sequencia, double quantidade)
{
  const int codvenda = CodVendaAtual();
  // An item of 1 or less (a weighed one too) goes as a whole: no quantity of 0 or below is stored.
  if (quantidade <= 1) {
    TPDV::CancelaItem(codprodutovenda);
  } else {
    std::unique_ptr<TProdutoVenda> item = TController_ProdutoVenda::Get(sequencia);
    if (item && item->Codpedidocomanda.HasValue() && !TFuncoesUteis::AutorizaAdministrador()) return false;
    if (!AlteraQuantidadeItemAutoAtendimento(codvenda, sequencia, quantidade - 1)) return false;
  }
  SomRemoveuItem();
  return true;
}

TFuncoesAutoAtendimento::TResultadoPagamento TFuncoesAutoAtendimento::Pagar(int codformapagamento)
{
  ParaTimerInatividade();
  const int codvenda = CodVendaAtual();
  // A sale the finishing would stop for want of a prescription is never charged (an imported comanda may
  // bring such a medicine past the scan's refusal).
  if (bv::pdv::ganchos::ReceituarioCompleto && !bv::pdv::ganchos::ReceituarioCompleto(codvenda)) {
    SomErro();
    TFuncoesUteis::ExibeMensagem(TPDV::MensagemReceitaNoBalcao(), TAPressioneESC);
    ReiniciaTimerInatividade();
    return TResultadoPagamento::Recusado;
  }
  const int linha = TFuncoesPagamentoPDV::InserePagamento(codvenda, codformapagamento, TotalVendaAtual());
  if (linha <= 0) {
    SomErro();
    ReiniciaTimerInatividade();
    return TResultadoPagamento::Recusado;
  }
  // Charged: whatever happens now, the payment is never offered again for this sale.
  bool fechou = false;
  try {
    fechou = TPDV::FechaVenda(codvenda, false);
  } catch (const std::exception& e) {
    bv::LogErro(QStringLiteral("AutoAtendimento.Pagar"), bv::ExceptionMessage(e));
  }
  if (fechou) return TResultadoPagamento::Finalizado;
  SomErro();
  TFuncoesUteis::ExibeMensagem(
      QStringLiteral("Pagamento recebido, mas a venda não pôde ser concluída. Chame um atendente."), TAPressioneESC);
  return TResultadoPagamento::Pendente;
}

bool TFuncoesAutoAtendimento::ConcluiVendaPendente()
{
  if (!DM1 || !TPDV::VendaEmAndamento()) return true;
  const int codvenda = bv::pdv::CodVendaAberta();
  if (codvenda <= 0) return true;
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  q.SetSQL(QStringLiteral(
      "select coalesce((select sum(valorpago) from pgtomovimentoecf where codvenda = :v and not coalesce(cancelado, "
      "false)), 0) - coalesce((select valortotalnf from venda where codvenda = :v), 0)"));
  q.ParamByName(QStringLiteral("v")).SetAsInteger(codvenda);
  q.Open();
  const bool pago = !q.IsEmpty() && q.Fields(0).AsFloat() >= -0.005 &&
                    TController_Venda::GetValorTotalNF(codvenda) > 0;
  q.Close();
  bool livre = false;
  try {
    if (pago) {
      TPDV::FechaVenda(codvenda, false);
    } else {
      TPDV::RecuperaVendaAberta(codvenda);
      TPDV::CancelaVenda();
    }
    livre = !TPDV::VendaEmAndamento();
  } catch (const std::exception& e) {
    bv::LogErro(QStringLiteral("AutoAtendimento.ConcluiVendaPendente"),
                                       bv::ExceptionMessage(e));
  }
  if (!livre)
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Terminal indisponível. Chame um atendente."), TAPressioneESC);
  return livre;
}

void TFuncoesAutoAtendimento::SomAdicionouItem() { Som("adicionouitem.wav"); }
void TFuncoesAutoAtendimento::SomErro() { Som("erro.wav"); }
void TFuncoesAutoAtendimento::SomRemoveuItem() { Som("removeuitem.wav"); }
void TFuncoesAutoAtendimento::SomFinalizouVenda() { Som("finalizouvenda.wav"); }
void TFuncoesAutoAtendimento::SomCapturaFoto() { Som("capturafoto.wav"); }
void TFuncoesAutoAtendimento::SomInformeCPF() { Som("informeoseucpf.wav"); }
void TFuncoesAutoAtendimento::SomInformeTelefone() { Som("informeseutelefone.wav"); }

void TFuncoesAutoAtendimento::TocaAudioIniciar()
{
  bv::db::Field* f = bv::pdv::CampoConfiguracao("aa_audiopersonalizado_iniciar");
  const QString nome = f ? f->AsString().trimmed() : QString();
  if (!nome.isEmpty()) Som(qPrintable(nome));
}
