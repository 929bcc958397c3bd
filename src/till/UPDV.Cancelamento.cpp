#include "entities/nfce/Controller.NFce.h"
#include "entities/product/stock/bvEstoque.h"
#include "entities/sale/Controller.ProdutoVenda.h"
#include "entities/sale/bvStatusNFCe.h"
#include "fiscal/nfce/bvNFe.h"
#include "frame/bvAviso.h"
#include "frame/uFuncoesUteis.h"
#include "persistence/bvLinha.h"
#include "persistence/bvTransacao.h"
#include "platform/db/Query.h"
#include "till/UPDV.h"
#include "till/bvEstacao.h"
#include "till/bvGanchosPDV.h"
#include "till/uCancelamentoProduto.h"
#include "till/uNFCe.h"
#include "till/uPDVInterno.h"

using bv::Indisponivel;
using bv::pdv::Configuracao;
namespace G = bv::pdv::ganchos;

namespace {

// A Farmácia Popular sale's NFC-e status and whether one of its copies holds an issued document.
struct TLinhaFarmaciaPopular final : bv::TbvEntidade {
  BV_ENTIDADE
  QString Status;
  bool Emitida = false;
};
const bv::EntityMeta& TLinhaFarmaciaPopular::Meta()
{
  static const bv::EntityMeta& m =
      bv::entity<TLinhaFarmaciaPopular>("UPDV.Cancelamento.TLinhaFarmaciaPopular")
          .prop(BV_MEMBRO(Status))
          .prop(BV_MEMBRO(Emitida))
          .build();
  return m;
}

} // namespace

void TPDV::CancelaItem(int codprodutovenda)
{
  const bool quiosque = TFuncoesUteis::ModoAutoAtendimento();
  if (Configuracao("cancelamentoitemsenha") && !quiosque &&
      !TFuncoesUteis::AutorizaAdministrador(0, QStringLiteral("Cancelamento de Item"), QStringLiteral("TFPrincipal")))
    return;
  if (!VendaEmAndamento()) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Cancelamento de Item Permitido Somente Em Venda Aberta"),
                                 TAPressioneESC);
    return;
  }
  bv::pdv::IEstacao& estacao = bv::pdv::Estacao();
  bv::db::Query& venda = estacao.TelaVenda().Venda;
  venda.Active() ? venda.Refresh() : venda.Open();
  const TVenda tela = estacao.VendaNaTela({&TVenda::Codvenda, &TVenda::Cnfe});
  if (tela.Cnfe > 0) {
    TFuncoesUteis::ExibeMensagem(
        QString::fromUtf8("Já Houve uma Tentativa de Transmissão da Nfc-e, A Mesma Não Pode Ser Alterada!"),
        TAPressioneESC);
    return;
  }
  const int codvenda = tela.Codvenda;
  std::unique_ptr<TProdutoVenda> item = TController_ProdutoVenda::GetItem(codvenda, codprodutovenda);
  QString motivo;
  if (!quiosque) {
    TPedidoCancelamentoProduto janela;
    janela.CodVenda = codvenda;
    janela.Produto = std::move(item);
    if (!MostraJanelaPDV(janela)) return;
    motivo = janela.Motivo.trimmed();
    item = std::move(janela.Produto);
  } else if (item->Sequencia <= 0) {
    return;
  }
  if (!item || item->Sequencia <= 0) {
    TFuncoesUteis::ExibeMensagem(QString::fromUtf8("Item Não Localizado!"), TAPressioneESC);
    return;
  }
  if (item->StatusAtualizado) {
    TFuncoesUteis::ExibeMensagem(QString::fromUtf8("Item Já Cancelado!"), TAPressioneESC);
    return;
  }
  if (item->Codpedidocomanda.HasValue() && Configuracao("pdv_senhaadm_cancelaritem_importado") &&
      !TFuncoesUteis::AutorizaAdministrador(0, QStringLiteral("Cancelamento de Item Importado"), QStringLiteral("TFPrincipal")))
    return;
  CancelaItemVenda(item->Codvenda, item->Sequencia, motivo);
}

void TPDV::CancelaItemVenda(int codvenda, int sequencia, const QString& motivo)
{
  TFuncoesUteis::Carregando(TCInicio);
  try {
    // The mark and the stock give-back together: an item is never left cancelled with its stock out.
    // The mark is taken only from an item not cancelled yet, so that of two tills cancelling the same
    // item the second is told so and its reason never overwrites the first one's.
    bv::db::Connection* conn = &bv::pdv::Estacao().Conexao();
    bool cancelado = false;
    bv::EmTransacao(conn, [&] {
      bv::db::Query& q = bv::pdv::Estacao().TelaVenda().CancelaProdutoVenda;
      q.ParamByName("sequencia").SetAsInteger(sequencia);
      q.ParamByName("motivo").SetAsString(motivo);
      if (q.ExecSQL() == 0) return;
      cancelado = true;
      auto saida = TbvEstoque::New(conn)->Saida();
      saida->VoltaItem(TTipoMovimentacao::tmVenda, sequencia, false);
      // The item's add-ons go with it, each still live one marked and its stock given back once.
      bv::db::Query adicionais(conn);
      adicionais.SetSQL(QStringLiteral(
          "update produtovenda set statusatualizado = true, motivocancelamento = :motivo, datahoracancelamento = "
          "now() where sequenciaprincipal = :sequencia and statusatualizado is not true returning sequencia"));
      adicionais.ParamByName("sequencia").SetAsInteger(sequencia);
      adicionais.ParamByName("motivo").SetAsString(motivo);
      adicionais.Open();
      std::vector<int> sequencias;
      for (adicionais.First(); !adicionais.Eof(); adicionais.Next()) sequencias.push_back(adicionais.Fields(0).AsInteger());
      for (int s : sequencias) saida->VoltaItem(TTipoMovimentacao::tmVenda, s, false);
    });
    ExibeStatusCaixa(3, true);
    AtualizaTotalVendaAberta(codvenda);
    if (!cancelado)
      TFuncoesUteis::ExibeMensagem(QString::fromUtf8("Item Já Cancelado!"), TAPressioneESC);
    else if (!TFuncoesUteis::ModoAutoAtendimento())
      TFuncoesUteis::ExibeMensagem(QStringLiteral("Item Cancelado Com Sucesso!"), TAPressioneESC);
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraErro(QStringLiteral("PDV.CancelaItemVenda"), bv::ExceptionMessage(e));
    TFuncoesUteis::ExibeMensagem(QString::fromUtf8("Impossível Cancelar o Item!"), TAPressioneESC);
  }
  TFuncoesUteis::Carregando(TCFim);
}

bool TPDV::CancelaVenda()
{
  const bool quiosque = TFuncoesUteis::ModoAutoAtendimento();
  if (Configuracao("cancelamentosenha") && !quiosque &&
      !TFuncoesUteis::AutorizaAdministrador(0, QStringLiteral("Cancelamento de Venda"), QStringLiteral("TFPrincipal")))
    return false;
  if (!quiosque &&
      !TFuncoesUteis::ExibeMensagem(QStringLiteral("Deseja Realmente Cancelar Esta Venda?"), TANaoSim))
    return false;
  bv::pdv::IEstacao& estacao = bv::pdv::Estacao();
  bv::db::Query& venda = estacao.TelaVenda().Venda;
  if (!venda.Active()) venda.Open();
  CancelaVendaAberta(estacao.VendaNaTela({&TVenda::Codvenda}).Codvenda);
  return true;
}

void TPDV::CancelaVendaAberta(int codvenda)
{
  if (!TFuncoesUteis::ModoAutoAtendimento() && CaixaLivre(false)) {
    TFuncoesUteis::ExibeMensagem(
        QStringLiteral("Acesse o Menu CTRL + M Para Realizar o Cancelamento da Venda Desejada!"), TAPressioneESC);
    return;
  }
  if (TController_NFce::GetStatus(codvenda) == nfcestatus::Denegada) {
    // Nothing to cancel or void: SEFAZ denied it, and the sale was undone then.
    TFuncoesUteis::ExibeMensagem(TbvNFe::TextoDenegada(codvenda), TAPressioneESC);
    LiberaCaixa();
    return;
  }
  if (Configuracao("fecharsemprecomopedido")) {
    if (G::CancelaPedido) G::CancelaPedido(codvenda);
    else Indisponivel();
    return;
  }
  if (bv::pdv::Estacao().Caixa().EmContigencia) {
    TNFCe::InutilizarNFCe(codvenda);
    EstornaFarmaciaPopularSemDocumento(codvenda);
    return;
  }
  // The sale's NFC-e number voided at SEFAZ with an issuing object of its own (the justification asked).
  const bool inutilizada = TbvNFe(nullptr, true).InutilizaVenda(codvenda, QString(), true);
  EstornaFarmaciaPopularSemDocumento(codvenda);
  if (!inutilizada && TController_NFce::GetStatus(codvenda) == nfcestatus::Denegada) {
    // SEFAZ's query said it denied the document: the sale was undone with that answer.
    TFuncoesUteis::ExibeMensagem(TbvNFe::TextoDenegada(codvenda), TAPressioneESC);
    LiberaCaixa();
    return;
  }
  if (inutilizada) LiberaCaixa();
}

void TPDV::EstornaFarmaciaPopularSemDocumento(int codvenda)
{
  if (codvenda <= 0 || !G::EstornaFarmaciaPopular) return;
  // Decided by what the document became, never by how the road's prompts were answered. A contingency
  // copy carries the same authorisation: while one of the copies holds an issued document it stays.
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  q.SetSQL(QStringLiteral(
      "select coalesce((select n.status from nfce n where n.codvenda = v.codvenda limit 1), '') as status, "
      "exists (select 1 from venda o inner join nfce n on n.codvenda = o.codvenda where o.codfarmaciapopular = "
      "v.codfarmaciapopular and n.status in ('Transmitida', 'Contingência')) as emitida "
      "from venda v where v.codvenda = :codvenda and coalesce(v.codfarmaciapopular, 0) > 0"));
  q.ParamByName(QStringLiteral("codvenda")).SetAsInteger(codvenda);
  q.Open();
  if (q.IsEmpty()) return;
  const auto v = bv::LeLinha<TLinhaFarmaciaPopular>(q);
  if (v.Emitida) return;
  const QString& status = v.Status;
  if (status != u"Cancelada" && status != u"Inutilizada" && status != u"Contingência Inut.") return;
  G::EstornaFarmaciaPopular(codvenda);
}
