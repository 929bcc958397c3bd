/*
 * Opens the till's item windows. Price and discount changes take the sale from the station, while
 * the lot window gets its sale, product and line from the caller. The discount window and the
 * product search can be put behind an administrator's authorization by a setting, and a refusal
 * returns before the window is built.
 */
#include "till/UPDV.h"

#include "frame/uFuncoesUteis.h"
#include "till/bvEstacao.h"
#include "till/uConsultasRegras.h"
#include "till/uDialogosItemRegras.h"
#include "till/uPDVInterno.h"
#include "till/uSelecionaAdicionaisRegras.h"

namespace {
using bv::pdv::Configuracao;
}

void TPDV::AbreAlteracaoPreco()
{
  // The shop allows it by pdvf4alterarpreco, read by the key.
  if (!VendaEmAndamento()) return;
  TAlteraPrecoRegras janela;
  janela.CodVenda = bv::pdv::Estacao().CodVenda();
  if (!MostraJanelaPDV(janela) || !janela.Produto) return;
  bv::db::Query& itens = bv::pdv::Estacao().TelaVenda().ItensVenda;
  // Puts the screen's item cursor on the line chosen in the window, found by its sequencia; a
  // closed dataset is left closed.
  if (itens.Active()) itens.Locate(QStringLiteral("sequencia"), bv::Value(int32_t(janela.Produto->Sequencia)));
}

void TPDV::AbreDescontoAcrescimoItem()
{
  if (Configuracao("descontoacrescitemcomsenha") &&
      !TFuncoesUteis::AutorizaAdministrador(0, QStringLiteral("Desconto / Acréscimo de Item"), QStringLiteral("TFPrincipal")))
    return;
  TDescAcrescProdutoRegras janela;
  janela.CodVenda = bv::pdv::Estacao().CodVenda();
  // The open sale's total is updated only when the window returns true.
  if (MostraJanelaPDV(janela)) AtualizaTotalVendaAberta(janela.CodVenda);
}

void TPDV::AbreConsultaCodigo()
{
  TConsultaCodigoRegras janela;
  MostraJanelaPDV(janela);
}

void TPDV::AbreConsultaProduto()
{
  if (Configuracao("pdvsolicitarsenhapesquisaf8") &&
      !TFuncoesUteis::AutorizaAdministrador(0, QStringLiteral("Consulta de Produto"), QStringLiteral("TFPrincipal")))
    return;
  if (Configuracao("pdvpesquisaf8avancadacodigobarrascomcampo1")) {
    TConsultaProduto2Regras janela;
    MostraJanelaPDV(janela);
  } else {
    TConsultaProdutoRegras janela;
    MostraJanelaPDV(janela);
  }
}

void TPDV::SolicitaLoteProduto(int codvenda, int codproduto, int sequencia)
{
  TListaLoteProdutoRegras janela;
  janela.Codvenda = codvenda;
  janela.Codproduto = codproduto;
  janela.Sequencia = sequencia;
  MostraJanelaPDV(janela);
}
