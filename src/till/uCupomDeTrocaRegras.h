#pragma once
// The exchange coupon window's rules, without widgets: the items of one finished sale, found by the sale
// given or by till and receipt number, the ticks, and the coupons stored and printed. Each sale item has
// at most one coupon: printing it again prints the stored one. A coupon stands for the units ticked of its
// item (the whole item unless fewer are asked for) and is worth their share of the item's net value.
#include "persistence/bvEntidade.h"
#include "platform/ui/bvPresenter.h"
#include "till/bvEstacao.h"
#include "till/uListaCaixas.h"

#include <QString>

#include <vector>

class TCupomDeTrocaRegras final : public bv::ui::PedidoJanela {
public:
  explicit TCupomDeTrocaRegras(bv::pdv::IEstacao& Estacao = bv::pdv::Estacao()) : estacao_(&Estacao) {}
  QString Janela() const override { return QStringLiteral("TFCupomDeTroca"); }

  struct TItem final : bv::TbvEntidade {
    BV_ENTIDADE
    bool Marcador = false;
    int Codproduto = 0;
    QString Descricao;
    double Valorunitario = 0; // (total - discount + surcharge) / quantity
    double Valortotal = 0;    // total - discount + surcharge
    double Quantidade = 0;
    bool Cancelado = false;
    int Codvenda = 0;
    int Sequencia = 0;
    int Codcupomdetroca = 0; // 0: no coupon yet
    double QuantidadeCupom = 0; // the units ticked; the stored coupon's once it exists
  };
  struct TCliente final : bv::TbvEntidade {
    BV_ENTIDADE
    int Codcliente = 0;
    QString Razaosocialnome, Cnpjcpf, Logradouro, Numero, Complemento, Bairro, Cep, Cidade, Uf, Telefone,
        Email;
  };
  using TCaixa = bv::pdv::TCaixaLista;

  int CodVenda = 0; // set by the opener; 0 or less: no sale given
  std::vector<TItem> Itens;
  TCliente Cliente;
  double ValorTotalVenda = 0;
  std::vector<TCaixa> Caixas;
  int CodCaixa = 0; // the till chosen in the drop-down

  // The window is shown: the items of CodVenda (all of them, cancelled ones too; none without a sale),
  // the tills, the station's till chosen.
  void Mostrado();
  // "Localizar": the live items of the receipt number on the chosen till; false (nothing searched) without
  // a till or a number.
  bool Localiza(const QString& Numero);
  // The tick of a line flipped. Ticking an item of more than one unit that has no coupon yet asks how
  // many units the coupon is for (the whole item offered); a cancelled prompt ticks nothing, and a
  // quantity that is not above 0 and at most the item's is refused with "Quantidade Inválida!".
  void Marca(size_t linha);
  // F10: the customer search for the listed sale, then the list read again as it was read.
  void SelecionaCliente();
  // "Imprimir": stores a coupon (with its units) for every ticked item that has none and prints each ticked
  // item's coupon. False (the window stays) for a sale without a customer when the list is empty or the
  // operator does not confirm; true otherwise, also when nothing was ticked. A coupon another till
  // issued for the same item meanwhile is not issued again: that item is refused with its message.
  bool GravaImprimeCuponsDeTroca();

  // The sale listed; 0 when the list is empty.
  int CodVendaListada() const;

private:
  void Le(int codvenda, int codcaixa, const QString& numero);
  bv::pdv::IEstacao* estacao_;
  // What the list was last read by.
  int lidoCodvenda_ = 0;
  int lidoCodcaixa_ = 0;
  QString lidoNumero_;
};
