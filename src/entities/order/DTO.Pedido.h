#pragma once
// The order of a restaurant table or comanda (table pedido; PostgreSQL only): the running bill under
// which the items and partial payments are held until a sale settles it. The customer's and the settling
// sale's columns are read through its joins. Loaded with no lists; a reader that attaches the items and
// payments hands them over with the order.
#include "entities/order/DTO.PagamentoParcial.h"
#include "entities/order/DTO.ProdutoPedido.h"
#include "persistence/bvEntidade.h"
#include "platform/rtl/DateTime.h"

class TPedido final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t CodPedido = 0;
  double Acrescimo = 0;
  double Acrescimopedido = 0;
  bool Cancelado = false;
  int32_t Codmesa = 0;
  int32_t Codvendedor = 0;
  TDate Dataemisao;
  TDateTime Datahoraabertura;
  TDateTime Datahorafechamento;
  TDate Datasaida;
  double Descontopedido = 0;
  bool Exportado = false;
  bool Fechado = false;
  QString Horasaida;
  QString Localizacao;
  int32_t Numpessoas = 0;
  double Troco = 0;
  double Valortotalcomissao = 0;
  double Valortotalnf = 0;
  double Valortotalproduto = 0;
  double ValortotalProd = 0;
  bool Zerarcomissao = false;
  double ValorTotalGeral = 0;
  TListaProdutoPedido Produtos;       // not a column
  TListaPagamentoParcial Pagamentos;  // not a column
  QString Situacao;
  QString MotivoCancelamentoPedido;
  QString NomeMesaCliente;
  int32_t CodCliente = 0;
  int32_t CodVenda = 0;
  QString CnpjCpf;
  QString RazaoSocialNome;
  int32_t NumeroNf = 0;
  QString Dfe_Status;
  QString Telefone;
  QString Email;
  int32_t CodCupomDesconto = 0;
  double ValorCupomDesconto = 0;
  QString TelefoneCliente;
  int32_t QtdRodizio = 0;
  QString NomeCliente2;
};
