#pragma once
// A batch that went out with a sale item (table loteprodutovendanf, PostgreSQL only), read with the batch
// register's data joined. The rows are written by the batch routines, never through this record.
#include "persistence/bvEntidade.h"

class TLoteProdutoVendaNF final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Codloteprodutovendanf = 0;
  int32_t Codproduto = 0;
  int32_t Codloteproduto = 0;
  int32_t Sequenciaprodutovenda = 0; // the item
  int32_t Codvenda = 0;              // its sale
  double Qlote = 0;
  bool Cancelado = false;
  QString Numerolote;
  TDate Datacompra;
  TDate Datavalidade;
  QString Codigoagregacao;
};
