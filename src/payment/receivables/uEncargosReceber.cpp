/*
 * Works out the charges of the marked instalments and writes them into the rows themselves.
 * RecalculaEncargos clears the old charges, adds interest and fines, then sums them into
 * Valortotal. The order matters: CalculaJurosMulta assigns the fine and CalculaMultaValor adds to
 * it, so swapping them would lose the fixed fine, and the total must come last.
 */
#include "payment/receivables/uEncargosReceber.h"

#include "platform/rtl/BrFormat.h"

#include <cmath>

// Only the instalment's own columns; its mark and charges are the settlement's.
const bv::EntityMeta& TParcelaReceber::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TParcelaReceber>("uEncargosReceber.TParcelaReceber")
                                   .prop(BV_MEMBRO(Codcontasarecebeer))
                                   .prop(BV_MEMBRO(Codcliente))
                                   .prop(BV_MEMBRO(Documento))
                                   .prop(BV_MEMBRO(Dataemissao))
                                   .prop(BV_MEMBRO(Datavencimento))
                                   .prop(BV_MEMBRO(Valor))
                                   .prop(BV_MEMBRO(Codplanoconta))
                                   .prop(BV_MEMBRO(Codvenda))
                                   .prop(BV_MEMBRO(Codpedidovenda))
                                   .build();
  return m;
}

namespace {

Currency R2(double v)
{
  return Currency(bv::RoundABNT(v, 2));
}

Currency R2(Currency v)
{
  return bv::RoundABNT(v, 2);
}

} // namespace

void TEncargosReceber::RecalculaEncargos(std::vector<TParcelaReceber>& Parcelas, const TConfigFinanc& Config,
                                         TDate Referencia)
{
  // This clears the discounts too. A discount has to be set on the rows after this call and
  // followed by CalculaValorTotal, or it does not count.
  ZeraEncargos(Parcelas);
  CalculaJurosMulta(Parcelas, Config, Referencia);
  CalculaJurosTotal(Parcelas, Config);
  CalculaMultaValor(Parcelas, Config);
  CalculaValorTotal(Parcelas);
}

void TEncargosReceber::ZeraEncargos(std::vector<TParcelaReceber>& Parcelas)
{
  for (TParcelaReceber& p : Parcelas) {
    if (!p.Marcado) continue;
    p.Valorjuros = p.Valorjurostotal = p.Valormulta = p.Valordesconto = p.Valordescontoporcentagem = Currency(0);
    p.Porcentagemjuros = p.Porcentagemjurostotal = p.Porcentagemdesconto = 0;
    p.Valortotal = p.Valor;
  }
}

void TEncargosReceber::CalculaJurosMulta(std::vector<TParcelaReceber>& Parcelas, const TConfigFinanc& Config,
                                         TDate Referencia)
{
  if (!Config.Aberta || (Config.JurosDia <= 0 && Config.PorcMulta <= 0)) return;
  // Whole days only: the time of day is dropped, so a payment at any hour of the due date is not
  // late.
  const double referencia = std::floor(Referencia.Val);
  for (TParcelaReceber& p : Parcelas) {
    const double vencimento = std::floor(p.Datavencimento.Val);
    if (!p.Marcado || p.Valor <= Currency(0) || !(vencimento < referencia)) continue;
    // One day late counts no day of interest; the fine applies from the first day.
    const int n = std::max(0, int(referencia - vencimento) - 1);
    const double valor = p.Valor.ToDouble();
    double juros = 0;
    if (Config.JurosDia > 0) {
      if (Config.JurosSimples) {
        // The daily rate is rounded to 3 decimals before use. At 1% a month it is 0.033, so
        // 1000.00 paid 31 days late counts 30 days and owes 9.90.
        const double taxaDia = bv::RoundBankers(Config.JurosDia / 30.0, 3);
        juros = valor * (taxaDia * n) / 100.0;
      } else {
        // Each day adds the same amount on the original value, without compounding: 200.00 at 0.1%
        // a day, 5 days late, counts 4 days of 0.20, or 0.80.
        const double porDia = valor * Config.JurosDia / 100.0;
        for (int i = 0; i < n; ++i) juros += porDia;
      }
    }
    p.Valorjuros = R2(juros);
    // The fine is the rounded sum less the rounded interest, so the two stored amounts add up to
    // the rounded whole. Interest of 1.004 and a fine of 2.004 give 1.00 and 2.01, together 3.01.
    p.Valormulta = R2(juros + valor * Config.PorcMulta / 100.0) - R2(juros);
    p.Porcentagemjuros = Config.JurosDia;
  }
}

void TEncargosReceber::CalculaJurosTotal(std::vector<TParcelaReceber>& Parcelas, const TConfigFinanc& Config)
{
  if (!Config.Aberta || Config.JurosTotal <= 0) return;
  const Currency total = TotalValorMarcado(Parcelas);
  if (total <= Currency(0)) return;
  const double t = total.ToDouble();
  for (TParcelaReceber& p : Parcelas) {
    if (!p.Marcado || p.Valor <= Currency(0)) continue;
    // The flat interest on the marked total, shared by value: at 2%, instalments of 60.00 and
    // 40.00 get 1.20 and 0.80. The due date plays no part.
    p.Valorjurostotal = R2(p.Valor.ToDouble() / t * (t * Config.JurosTotal / 100.0));
    p.Porcentagemjurostotal = Config.JurosTotal;
  }
}

void TEncargosReceber::CalculaMultaValor(std::vector<TParcelaReceber>& Parcelas, const TConfigFinanc& Config)
{
  if (!Config.Aberta || Config.ValorMulta <= 0) return;
  const Currency total = TotalValorMarcado(Parcelas);
  if (total <= Currency(0)) return;
  const double t = total.ToDouble();
  for (TParcelaReceber& p : Parcelas) {
    if (!p.Marcado || p.Valor <= Currency(0)) continue;
    // Added to the percent fine already there. A fixed fine of 5.00 over 60.00 and 40.00 adds 3.00
    // and 2.00, whether or not they are overdue.
    p.Valormulta += R2(p.Valor.ToDouble() / t * Config.ValorMulta);
  }
}

void TEncargosReceber::CalculaValorTotal(std::vector<TParcelaReceber>& Parcelas)
{
  for (TParcelaReceber& p : Parcelas) {
    if (!p.Marcado) continue;
    // Each part is rounded before the sum, so the total matches the cents of its parts.
    p.Valortotal = R2(p.Valor) + R2(p.Valorjuros) + R2(p.Valorjurostotal) + R2(p.Valormulta) - R2(p.Valordesconto) -
                   R2(p.Valordescontoporcentagem);
  }
}

Currency TEncargosReceber::TotalValorMarcado(const std::vector<TParcelaReceber>& Parcelas)
{
  Currency t;
  // The same rows the sharing loops accept; a negative value counted here would distort every
  // share.
  for (const TParcelaReceber& p : Parcelas)
    if (p.Marcado && p.Valor > Currency(0)) t += p.Valor;
  return t;
}
