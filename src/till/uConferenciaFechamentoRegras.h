#pragma once
// The rules of the blind count-up (TFConferenciaFechamento): one row per form of payment shown at the
// till, for the amount the operator counted, stored per shift in conferenciafechamento.
#include "persistence/bvEntidade.h"
#include "platform/db/Query.h"
#include "platform/rtl/Currency.h"
#include "platform/ui/bvPresenter.h"

#include <QString>
#include <QStringList>

#include <vector>

class TConferenciaFechamentoRegras final : public bv::ui::PedidoJanela {
public:
  TConferenciaFechamentoRegras(bv::db::Connection* conn, int32_t codmovimentoacumulado);
  QString Janela() const override { return QStringLiteral("TFConferenciaFechamento"); }

  struct TLinha final : bv::TbvEntidade {
    BV_ENTIDADE
    int32_t Codconferenciafechamento = 0;
    QString Descricao;
    Currency Valor;
  };
  std::vector<TLinha> Linhas; // by rank: the form's posicao, "Dinheiro" 0, else alphabetical
  int QTDFormasPagamento = 0;
  // The shift's rows as last read (rank, codconferenciafechamento, codformapgamento, codmovimentoacumulado,
  // descricao, valor), by rank; Linhas holds what the window shows of them.
  bv::db::Query TabConferencia;

  // The shift's rows afresh: an earlier unfinished count-up goes, every form starts at 0. False when
  // another station has ended the shift: nothing is touched. Gravar and Conclui likewise write nothing once
  // the shift is ended, so the station that ended it keeps its count-up.
  bool Prepara();
  // "Gravar" with the texts typed, one per row: amounts in the Brazilian format ("1.500,00"; empty reads
  // as 0). A text that is no number is refused with its form's name, nothing written (false). Otherwise
  // every row is written in one unit of work and "Confirma os Valores Informados?" decides (true: OK).
  bool Gravar(const QStringList& Textos);
  // The end of the run: OK keeps the informed amounts (rows at 0 go), anything else deletes them all.
  void Conclui(bool ok);

private:
  void Carrega();
  bv::db::Connection* conn_;
  int32_t codmovimento_;
};
