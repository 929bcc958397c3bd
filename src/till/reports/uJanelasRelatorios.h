#pragma once
// The windows of the shift reprint and of the general movement report, without widgets: what they list
// and what their buttons do. The windows (till/reports/ui) show the rows and call these.
#include "persistence/bvEntidade.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/bvJanelasPedidas.h"
#include "platform/ui/bvPresenter.h"

#include <QString>

#include <vector>

namespace bv::relatorios {

inline bv::ui::JanelaPedida JanelaReimprimirOperador{"TFReimprimirOperador"};
inline bv::ui::JanelaPedida JanelaRelMovimentacaoGeral{"TFRelMovimentacaoGeralPDV"};

// One shift of the chosen day.
struct TTurnoDia final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codmovimentoacumulado = 0;
  QString Numerocaixa, Nome;
  TDateTime Datainicial;
  TDateTime Datafinal; // 0 while the shift runs
  bool Encerrado = false;
};

class TReimprimirOperadorRegras final : public bv::ui::PedidoJanela {
public:
  TReimprimirOperadorRegras();
  QString Janela() const override { return JanelaReimprimirOperador.Nome(); }
  // The shifts of every till that started on :datainicial, in order of their start; prepared on its first
  // run and reopened for each date.
  bv::db::Query QMovimentoAcumulado;
  std::vector<TTurnoDia> Linhas;
  // The list for the text of the date box ("dd/mm/yyyy"); a text that is no complete, existing date
  // empties it.
  void AbreLista(const QString& data);
  // "Confirmar" on Linhas[linha]: the shift's report printed again; without a row the notice
  // "Selecione Um Movimento Para ser Impresso.". The window stays open.
  void Confirmar(int linha);
};

class TRelMovimentacaoGeralRegras final : public bv::ui::PedidoJanela {
public:
  QString Janela() const override { return JanelaRelMovimentacaoGeral.Nome(); }
  int CodCaixa = 0;
  // "Gerar" for the two texts of the date boxes; a text that is no date is refused with a message.
  void Gerar(const QString& dataInicial, const QString& dataFinal);
};

// Opens the supervisor menu's reprint; the sales viewer's "Relatórios" is AbreRelMovimentacaoGeral of
// uFuncoesPDVRelatorio.
void AbreReimprimirOperador();

} // namespace bv::relatorios
