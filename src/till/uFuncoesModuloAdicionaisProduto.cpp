/*
 * Offers a product's add-ons after it is sold and registers the chosen ones as items tied to the
 * main one.
 */
#include "till/uFuncoesModuloAdicionaisProduto.h"

#include "entities/product/Controller.ProdutoGrupoAdicionais.h"
#include "till/UPDV.h"
#include "till/uDMAdicionaisProduto.h"
#include "till/uPDVJanelas.h"

#include <memory>

void CriaDMAdicionaisProduto()
{
  // The static owns the module until the program ends; the global pointer only refers to it.
  // Further calls change nothing.
  static std::unique_ptr<TDMAdicionaisProduto> dm;
  if (!DMAdicionaisProduto) {
    dm = std::make_unique<TDMAdicionaisProduto>();
    DMAdicionaisProduto = dm.get();
  }
}

void ExibeAdicionais(int sequencia, int codproduto, double quantidade)
{
  // Products without add-ons stop here, before the module is created or a window shown.
  if (!TController_ProdutoGrupoAdicionais::PossuiAdicionais(codproduto)) return;
  CriaDMAdicionaisProduto();
  TSelecionaAdicionaisRegras janela;
  janela.ProdPrincipal.Sequencia = sequencia;
  janela.ProdPrincipal.Codproduto = codproduto;
  janela.ProdPrincipal.Quantidade = quantidade;
  MostraJanelaPDV(janela);
  // Whatever way the window ended, the options chosen by then are registered.
  if (!janela.MTSelecionados.empty()) LancaAdicionais(sequencia, quantidade, janela.MTSelecionados);
}

// Each option takes the main item's quantity, and only "Pago" options keep their price: with 2
// units sold, a paid option at 3.50 is registered as 2 at 3.50, any other type as 2 at 0.
void LancaAdicionais(int sequencia, double quantidade,
                     const std::vector<TSelecionaAdicionaisRegras::Selecionado>& itens)
{
  for (const auto& s : itens)
    TPDV::RegistraProduto(s.Codproduto, quantidade, s.Tipo == u"Pago" ? s.Preco : 0, 0, 0, QString(), QString(),
                          false, sequencia);
}
