#pragma once
// The previous-receipt import's rules, without widgets: a finished sale found by till and number (NFC-e
// or order) and its live items registered again on the open sale, as a scanned item would be.
#include "platform/ui/bvPresenter.h"
#include "till/bvEstacao.h"
#include "till/uListaCaixas.h"

#include <QString>

#include <vector>

class TItensCupomAnteriorRegras final : public bv::ui::PedidoJanela {
public:
  explicit TItensCupomAnteriorRegras(bv::pdv::IEstacao& Estacao = bv::pdv::Estacao()) : estacao_(&Estacao) {}
  QString Janela() const override { return QStringLiteral("TFItensImportarCupomAnterior"); }

  struct TItem {
    int Codproduto = 0;
    QString Descricao;
    double Quantidade = 0;
    double Valorunitario = 0;
    double Valortotal = 0;
    double Descontoitem = 0;
    double Acrescimoitem = 0;
    QString Codigobarra;
    QString Infadprod;
  };
  using TCaixa = bv::pdv::TCaixaLista;

  std::vector<TItem> Itens;
  std::vector<TCaixa> Caixas;
  int CodCaixa = 0;         // the till chosen
  bool TipoVisivel = false; // " Tipo " shown: sales may be finished as orders
  bool Pedido = false;      // " Tipo " on "Pedido"

  // The window is shown: " Tipo " on "NFC-e", shown when the shop finishes sales as orders; the tills.
  void Mostrado();
  // "Localizar": "Informe o Caixa e Nº NF" without till or number; "NF Não Localizada Ou Sem Itens!" when
  // the sale has no live item.
  void Localiza(const QString& Numero);
  // "Confirmar": the operator and drawer checks, the question, a sale started when none is open, every
  // item registered (an item the registration refuses is skipped), the success message. True when the
  // window is to be dismissed.
  bool Confirma();

private:
  bv::pdv::IEstacao* estacao_;
};
