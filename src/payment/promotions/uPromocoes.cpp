/*
 * Turns numbers into the texts and step counts that the promotion kinds show and reckon with, and
 * gives them one way to reopen a statement and to ask the presenter for a window.
 */
#include "payment/promotions/uPromocoes.h"

#include "payment/promotions/uPromocoesInterno.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/Currency.h"

#include <cmath>

// The amount given to each form is the window's.
const bv::EntityMeta& TFormaPromocao::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TFormaPromocao>("uPromocoes.TFormaPromocao")
                                   .prop(BV_MEMBRO(Codformapagamento))
                                   .prop(BV_MEMBRO(Descricao))
                                   .prop(BV_MEMBRO(Permitetroco))
                                   .prop(BV_MEMBRO(Tef))
                                   .prop(BV_MEMBRO(Valorminimo))
                                   .build();
  return m;
}

namespace bv::promocao {

int Quantas(double quantidade, double porPasso)
{
  if (!(porPasso > 0)) return 0;
  return int(std::floor(RoundABNT(quantidade / porPasso, 9)));
}

QString Valor2(double v)
{
  return FormatFloat(QStringLiteral("#,##0.00"), v);
}

QString Moeda(double v)
{
  // The value becomes a Currency and is rounded to cents before formatting, whereas Valor2 leaves
  // the rounding to the format.
  return FormatMoneyRS(RoundABNT(Currency(v), 2));
}

db::Query& Consulta(db::Query& q, int codvenda)
{
  q.Close();
  q.SetConnection(ConexaoOuPadrao(nullptr, QStringLiteral("Promoções")));
  // Passing 0 leaves the parameters untouched, as the feed's list of promotions is opened.
  if (codvenda != 0) q.ParamByName(u"codvenda").SetAsInteger(codvenda);
  q.Open();
  return q;
}

QString Numero(double v)
{
  return FloatToStr(RoundABNT(v, 4));
}

bool Mostra(bv::ui::PedidoJanela& janela)
{
  return bv::ui::GetPresenter()->MostrarJanela(janela);
}

} // namespace bv::promocao
