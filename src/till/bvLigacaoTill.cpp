#include "till/bvLigacaoTill.h"

#include "entities/order/Controller.Mesa.h"
#include "fiscal/nfce/ubvNFeSessao.h"
#include "frame/bvGanchos.h"
#include "till/UPDV.h"
#include "till/bvGanchosPDV.h"

void bv::LigaTill()
{
  bv::ganchos::AtualizaListaProdutos = [] { PDV::AtualizaListaProdutos(); };
  bv::ganchos::EnviarFechamentoEmail = &PDV::EnviarFechamentoEmail;
  namespace d = bv::pdv::ganchos;
  // The item windows and look-ups of the main window's keys.
  d::AbreAlteracaoPreco = [] { PDV::AbreAlteracaoPreco(); };
  d::AbreDescontoAcrescimoItem = [] { PDV::AbreDescontoAcrescimoItem(); };
  d::AbreConsultaCodigo = [] { PDV::AbreConsultaCodigo(); };
  d::AbreConsultaProduto = [] { PDV::AbreConsultaProduto(); };
  {
    // The sale's NFC-e through the run's one issuing object; the receipt mail renders with one of its own.
    d::NFeSessao = [] { ::NFeSessao(); };
    d::Transmitir = [](int& codvenda) {
      int32_t cod = codvenda;
      const bool r = ::NFeSessao().Transmitir(cod, true);
      codvenda = cod;
      return r;
    };
    d::Imprimir80C = [](int codvenda) { ::NFeSessao().Imprimir80C(codvenda); };
    d::EnviarEmailNFCe = [](int codvenda) { ::NFeSessao().EnviarEmail(codvenda, QString()); };
    d::PDFCupomNormal = [](int codvenda) { return TbvNFe(nullptr, false).getPDFCupomNormal(codvenda); };
  }
  {
    // Comandas imported into a kiosk sale: the table-or-comanda row by its name, its order's lines, and
    // the order settled by the sale.
    d::GetComanda = [](const QString& nome) {
      auto dao = TController_Mesa::GetDao();
      dao->AddWhere(&TMesa::Nome, nome).Find();
      bv::pdv::TComandaMesa c;
      if (dao->Itens().Count() == 0) return c;
      const TMesa& m = dao->Itens()[0];
      c.Existe = true;
      c.Status = m.Status;
      c.Codpedido = m.Codpedido;
      return c;
    };
    d::GetItensComanda = [](int codpedido) {
      std::vector<bv::pdv::TItemComanda> itens;
      const auto linhas = TController_Mesa::GetProdutos(codpedido, false, true);
      for (const auto& i : *linhas)
        itens.push_back({i->Sequencia, i->Codproduto, i->Quantidade, i->Valorunitario, i->Valortotal,
                         i->Sequenciaacrescimo});
      return itens;
    };
    d::FinalizaPedidoComanda = [](int codpedido, int codvenda) {
      auto pedido = TController_Mesa::GetPedido(codpedido);
      TController_Mesa::FinalizaPedido(*pedido, codvenda);
    };
  }
}
