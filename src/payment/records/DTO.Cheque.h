#pragma once
// A cheque taken at the till (table cheque): what the operator reads from the paper, linked to its sale,
// customer and payment line. The back office's register uses the other columns.
#include "persistence/bvEntidade.h"

class TCheque final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Codcheque = 0;
  int32_t Codcliente = 0;
  QString Bandamagnetica;
  QString Cnpjcpfproprietario;
  double Valor = 0;
  TDate Dataemissao;
  QString Observacoes;
  TDate Bompara;
  QString Proprietario;
  QString Status;
  bool Exportado = false;
  QString Valorextenso;
  QString Tipocheque;
  int32_t Codfornecedor = 0;
  TDate Datacompensado;
  QString Numerocheque;
  int32_t Codvenda = 0;
  int32_t Numerosequenciacheque = 0;
  bool Marcador = false;
  int32_t Codgrupopagamentocheque = 0;
  int32_t Codbanco = 0;
  bool Devolucao = false;
  QString Linha;
  int32_t Codpgtoncfe = 0;
  int32_t Codpgtomovimentoecf = 0;
  QString Nometerceiros;
  QString Agencia;
  QString Conta;
  QString Bancocheque;
  TDate Datadevolucao;
  int32_t Codpedidovenda = 0;
  bool Devolucaoressarcida = false;
  QString Ressarcidopor;
  QString Chequeentregue;
  TDate Dataterceiros;
  QString Documentocar;
  int32_t Codpgtocontasareceber = 0;
  TDate Dataentrada;
  int32_t CodPgtoPedidoVenda = 0;
};
