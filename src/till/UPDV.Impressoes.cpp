/*
 * Composes and prints two kinds of till receipt: the exchange coupon, built here as lines of text
 * from the coupon and its sale, and the TEF receipt, whose text is already stored in the database.
 * Both are read through DM1's connection and handed to ImprimeTextoComprovanteTEF as plain text.
 * When the coupon or the payment's answer is not found, nothing is printed and no message is shown
 * from here.
 */
#include "till/uImpressoesPDV.h"

#include "entities/sale/Controller.CupomDeTroca.h"
#include "frame/uDM1.h"
#include "frame/uFuncoesUteis.h"
#include "platform/rtl/BrFormat.h"

QString bv::pdv::TextoCupomDeTroca(int codcupomdetroca)
{
  auto cupom = TController_CupomDeTroca::Get(codcupomdetroca, DM1->GetConn());
  if (!cupom || cupom->Codcupomdetroca <= 0) return {};
  bv::db::Query q(DM1->GetConn());
  q.SetSQL(QStringLiteral(
      "select v.numeronf, cx.numerocaixa, coalesce(nullif(e.nomefantasia, ''), e.razaosocial, '') "
      "from venda v left join caixa cx on cx.codcaixa = v.codcaixa left join emitente e on true "
      "where v.codvenda = :codvenda limit 1"));
  q.ParamByName(QStringLiteral("codvenda")).SetAsInteger(cupom->Codvenda);
  q.Open();
  // A sale without a till or a shop keeps its row thanks to the left joins. If the sale itself is
  // missing, the three values stay empty and the coupon is still composed, without its shop line.
  const QString numero = q.IsEmpty() ? QString() : q.Fields(0).AsString();
  const QString caixa = q.IsEmpty() ? QString() : q.Fields(1).AsString();
  const QString loja = q.IsEmpty() ? QString() : q.Fields(2).AsString();
  QStringList l;
  if (!loja.isEmpty()) l << loja;
  // The product's code is filled in before its description, so a "%1" inside a description is not
  // taken for a placeholder.
  l << QStringLiteral("CUPOM DE TROCA") << QStringLiteral("Nº %1").arg(cupom->Codcupomdetroca)
    << QStringLiteral("Venda Nº %1  Caixa %2").arg(numero, caixa)
    << QStringLiteral("Data: %1").arg(bv::DateToStr(cupom->Data))
    << QStringLiteral("Produto: %1 - %2").arg(cupom->Codproduto).arg(cupom->Descricao)
    << QStringLiteral("Valor: R$ %1").arg(bv::FormatFloat(QStringLiteral("#,##0.00"), cupom->ValorLiquido()))
    << QStringLiteral("Situação: %1").arg(cupom->Status);
  return l.join(u'\n');
}

void bv::pdv::ImprimeCupomDeTroca(int codcupomdetroca)
{
  const QString texto = TextoCupomDeTroca(codcupomdetroca);
  if (!texto.isEmpty()) TFuncoesUteis::ImprimeTextoComprovanteTEF(texto);
}

void bv::pdv::ImprimeComprovanteTEF(int codpgtomovimentoecf)
{
  bv::db::Query q(DM1->GetConn());
  q.SetSQL(QStringLiteral("select r.imagemcomprovante1avia, r.imagemcomprovante2avia from pgtomovimentoecf p "
                          "join respostatef r on r.codrespostatef = p.codrespostatef "
                          "where p.codpgtomovimentoecf = :codpgtomovimentoecf"));
  q.ParamByName(QStringLiteral("codpgtomovimentoecf")).SetAsInteger(codpgtomovimentoecf);
  q.Open();
  if (q.IsEmpty()) return;
  // The column order of the select gives the copies: field 0 is the first, field 1 the second. A
  // blank one is skipped.
  for (int i = 0; i < 2; ++i) {
    const QString via = q.Fields(i).AsString();
    if (!via.trimmed().isEmpty()) TFuncoesUteis::ImprimeTextoComprovanteTEF(via);
  }
}
