#pragma once
// The reprint of management receipts (the non-fiscal printouts of a payment line: cheque, cheque guide,
// promissory notes, card receipts, delivery note), without widgets: the day's list and the reprint of one
// line. The window (till/ui) shows Linhas and calls Pesquisa and Confirma.
#include "persistence/bvEntidade.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/bvPresenter.h"
#include "till/bvEstacao.h"

#include <QString>

#include <optional>
#include <vector>

namespace bv::pdv {

// One payment line with a management printout.
struct TLinhaGerencial final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codpgtomovimentoecf = 0;
  int Codvenda = 0;
  int Numeronf = 0;
  QString Numerocaixa;
  QString Cliente;
  QString Formapagamento;
  double Valorpago = 0;
  TDateTime Datahora;
  bool Prazo = false, Cheque = false, Tef = false, Guiacheque = false, Entrega = false;
};

// Prints the documents the line's flags ask for, in this order: cheque, cheque guide, promissory notes,
// card receipts, delivery note. A document whose routine the program lacks answers "Função Não
// Disponível!". Nothing without a line.
void ImprimeDocumentosPagamento(const std::optional<TLinhaGerencial>& linha);
// The sale's earliest payment line that is linked to the receipt (or of a delivery sale), not cancelled,
// of a sale whose NFC-e is "Transmitida" or "Contingência".
std::optional<TLinhaGerencial> PrimeiroPagamentoGerencial(int codvenda);

} // namespace bv::pdv

class TReimprimirGerencialRegras final : public bv::ui::PedidoJanela {
public:
  explicit TReimprimirGerencialRegras(bv::pdv::IEstacao& Estacao = bv::pdv::Estacao()) : estacao_(&Estacao) {}
  QString Janela() const override { return QStringLiteral("TFReimprimirGerencial"); }

  std::vector<bv::pdv::TLinhaGerencial> Linhas;

  // The window is shown: the loading window away, and the day's search for today.
  void Mostrado();
  // The lines of the day written in Data (a short date text, "dd/mm/yyyy"): every linked or delivery
  // payment line, not cancelled, from 00:00:00 to the day's last instant, of a sale whose NFC-e is
  // "Transmitida", "Contingência" or "Fechado", in time order. False (nothing searched) for a date that is
  // no date.
  bool Pesquisa(const QString& Data);
  // "Confirmar" on Linhas[linha]: the question, then that line's documents under the loading window. The
  // window is then dismissed whatever the answer (true).
  bool Confirma(int linha);

private:
  bv::pdv::IEstacao* estacao_;
};
