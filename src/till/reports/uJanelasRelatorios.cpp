/*
 * Checks what the operator typed or picked in two report windows and hands valid requests to the
 * printing functions. For the shift reprint, AbreLista must fill Linhas before Confirmar can find
 * a row, and the row's shift code is all that goes on to ImprimeFechamentoOperador, which gathers
 * its figures afresh. The movement report keeps no list: Gerar passes on the two dates and the
 * till code.
 */
#include "till/reports/uJanelasRelatorios.h"

#include "frame/uFuncoesUteis.h"
#include "persistence/bvConexao.h"
#include "persistence/bvLinha.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "till/reports/uFuncoesPDVRelatorio.h"
#include "till/reports/uOperadorRelatorios.h"

#include <QDate>

namespace bv::relatorios {

namespace {

// A complete, existing date "dd/mm/yyyy"; invalid otherwise.
QDate DataDoTexto(const QString& texto)
{
  return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// TDate counts days from 30/12/1899, so 01/01/1900 becomes 2. daysTo gives 0 for an invalid date,
// which would pass for 30/12/1899 itself, so the callers test isValid first.
TDate ParaTDate(const QDate& d)
{
  return TDate(double(QDate(1899, 12, 30).daysTo(d)));
}

} // namespace

const bv::EntityMeta& TTurnoDia::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TTurnoDia>("uJanelasRelatorios.TTurnoDia")
                                   .prop(BV_MEMBRO(Codmovimentoacumulado))
                                   .prop(BV_MEMBRO(Numerocaixa))
                                   .prop(BV_MEMBRO(Nome))
                                   .prop(BV_MEMBRO(Datainicial))
                                   .prop(BV_MEMBRO(Datafinal))
                                   .prop(BV_MEMBRO(Encerrado))
                                   .build();
  return m;
}

TReimprimirOperadorRegras::TReimprimirOperadorRegras()
{
  QMovimentoAcumulado.SetSQL(QStringLiteral(
      "select m.codmovimentoacumulado, c.numerocaixa, m.datainicial, m.datafinal, m.datafinal is not null as "
      "encerrado, f.nome from movimentoacumulado m join caixa c on c.codcaixa = m.codcaixa join funcionario f on "
      "f.codfuncionario = m.codfuncionario where m.datainicial::date = :datainicial order by m.datainicial, "
      "m.codmovimentoacumulado"));
  QMovimentoAcumulado.ParamByName(u"datainicial").SetDataType(bv::db::ftDate);
  QMovimentoAcumulado.SetAutoPrepare(true);
}

void TReimprimirOperadorRegras::AbreLista(const QString& data)
{
  // The old rows go before the text is checked, so a bad date leaves an empty list and not the
  // shifts of the day shown before.
  Linhas.clear();
  QMovimentoAcumulado.Close();
  const QDate d = DataDoTexto(data);
  if (!d.isValid()) return;
  QMovimentoAcumulado.SetConnection(bv::ConexaoOuPadrao(nullptr, QStringLiteral("TFReimprimirOperador")));
  QMovimentoAcumulado.ParamByName(u"datainicial").SetAsDate(ParaTDate(d));
  QMovimentoAcumulado.Open();
  Linhas = bv::LeLinhas<TTurnoDia>(QMovimentoAcumulado);
}

void TReimprimirOperadorRegras::Confirmar(int linha)
{
  // The index is tested before it is used, so -1 for no selection, or an index left over from a
  // longer list, ends in the notice.
  if (linha < 0 || linha >= int(Linhas.size()) || Linhas[size_t(linha)].Codmovimentoacumulado <= 0) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Selecione Um Movimento Para ser Impresso."), TAPressioneESC);
    return;
  }
  ImprimeFechamentoOperador(Linhas[size_t(linha)].Codmovimentoacumulado, true);
}

void TRelMovimentacaoGeralRegras::Gerar(const QString& dataInicial, const QString& dataFinal)
{
  const QDate d1 = DataDoTexto(dataInicial), d2 = DataDoTexto(dataFinal);
  if (!d1.isValid() || !d2.isValid()) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Informe as datas inicial e final do período (dd/mm/aaaa)."), TAPressioneESC);
    return;
  }
  ImprimeResumoMovimentacao(ParaTDate(d1), ParaTDate(d2), CodCaixa, dataInicial.trimmed(), dataFinal.trimmed());
}

void AbreReimprimirOperador()
{
  TReimprimirOperadorRegras r;
  bv::ui::GetPresenter()->MostrarJanela(r);
}

} // namespace bv::relatorios
