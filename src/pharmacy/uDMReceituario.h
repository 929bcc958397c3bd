#pragma once
// The prescription book's data module: every dataset of the prescription routines, made once with the
// module (at program start, or by CriarDMReceituario for a caller that comes first) and kept for the run,
// each statement prepared on its first run and only run again afterwards. The single-row datasets
// (TabReceita, TabPrescritor) keep their changes cached until they are applied. A sold item's batches are
// taken and given back by the batch records' own routines (entities/product), which copy the batch's
// number and dates for the NFC-e and move its balance (BaixaQuantidadeLote, VoltaQuantidadeLote) in the
// same unit of work.
#include "platform/db/Query.h"

#include <QObject>
#include <QString>

class TDMReceituario : public QObject {
  Q_OBJECT
public:
  explicit TDMReceituario(QObject* parent = nullptr);
  ~TDMReceituario() override;

  // The kind of item the open prescription refers to, "VENDA" or "PEDIDOVENDA"; empty until
  // InsereReceita or AlteraReceita sets it, then kept between calls.
  QString tipomovimento;

  bv::db::Query QListaControlados;               // the sale's prescription items (:codvenda)
  bv::db::Query QListaPrescritor;                // the blank prescriber, then every prescriber
  bv::db::Query TabReceita;                      // one prescription (:codreceituario)
  bv::db::Query QMedicamentoReceita;             // the sale item (:sequencia)
  bv::db::Query QMedicamentoReceiraPedidoVenda;  // the order item (:sequencia = codprodutopedidovenda)
  bv::db::Query QMedicamentos;                   // either of the two, by its kind (:sequencia, :TIPO)
  bv::db::Query QListaLoteReceita;               // the item's live batches (:sequenciaprodutovenda, :codpedidovenda)
  bv::db::Query QApagaReceituario;               // deletes one prescription (:codreceituario)
  bv::db::Query TabPrescritor;                   // one prescriber (:codprescritor)
  bv::db::Query QListaCliente;                   // every customer by name
};

// The program's module; null until it is made.
extern TDMReceituario* DMReceituario;

namespace bv::farmacia {

// Makes the module, owned by the application, when it does not exist yet; a failure is told to the
// operator and goes no further.
void CriarDMReceituario();
// The module's dataset `q` closed and put on `conn`, ready for its parameters (the module made first).
bv::db::Query& ConsultaReceituario(bv::db::Query TDMReceituario::* q, bv::db::Connection* conn);

} // namespace bv::farmacia
