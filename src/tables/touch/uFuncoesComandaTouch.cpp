#include "tables/touch/uFuncoesComandaTouch.h"

#include "entities/sale/Controller.PgtoVenda.h"
#include "entities/sale/Controller.Venda.h"
#include "entities/sale/DTO.PgtoVenda.h"
#include "entities/till/Controller.Caixa.h"
#include "frame/uDM1.h"
#include "frame/uFuncoesUteis.h"
#include "frame/uTEfApiIntf.h"
#include "payment/records/Controller.FormaPagamento.h"
#include "payment/records/DTO.FormaPagamento.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "tef/DTO.RespostaTEF.h"
#include "till/UPDV.h"
#include "till/bvGanchosPDV.h"
#include "till/uPDVInterno.h"

namespace {

using bv::pdv::Caixa;

QString Em(const TListaPedido& l)
{
  return l.Items.empty() ? QStringLiteral("(0)") : QStringLiteral("(") + l.GetCodigos() + u')';
}

} // namespace

void TComandaTouch::Inicia()
{
  Comanda.clear();
  Pedidos.Items.clear();
  CodVenda = 0;
}

QString TComandaTouch::NomeDoCodigo(const QString& codigo)
{
  bool ok = false;
  const int v = codigo.trimmed().toInt(&ok);
  return QString::number(ok ? v : 0);
}

bool TComandaTouch::Tecla(QChar c, QString& Mensagem)
{
  Mensagem.clear();
  if (c >= u'0' && c <= u'9') {
    Comanda += c;
    return true;
  }
  if (c == QChar(13)) {
    Mensagem = AdicionaComanda();
    return true;
  }
  return false;
}

QString TComandaTouch::AdicionaComanda()
{
  if (Comanda.trimmed().isEmpty()) return {};
  bv::db::Query q(DM1->GetConn());
  q.SetSQL(QStringLiteral("select m.nome, m.status, pe.codpedido, m.codmesa, pe.valortotalnf from mesa m inner join "
                          "pedido pe on pe.codpedido = m.codpedido where m.nome = :nome and m.status = 'ABERTA'"));
  q.ParamByName(QStringLiteral("nome")).SetAsString(NomeDoCodigo(Comanda));
  q.Open();
  if (q.IsEmpty()) {
    const QString m = QStringLiteral("Comanda ") + Comanda + QStringLiteral("\r\n Sem Consumo!");
    Comanda.clear();
    return m;
  }
  auto p = std::make_unique<TPedido>();
  p->CodPedido = q.FieldByName(QStringLiteral("codpedido")).AsInteger();
  p->Codmesa = q.FieldByName(QStringLiteral("codmesa")).AsInteger();
  p->Valortotalnf = q.FieldByName(QStringLiteral("valortotalnf")).AsFloat();
  Pedidos.Adicionar(std::move(p));
  Comanda.clear();
  return {};
}

std::vector<TComandaLida> TComandaTouch::Lista() const
{
  std::vector<TComandaLida> r;
  bv::db::Query q(DM1->GetConn());
  q.SetSQL(QStringLiteral("select m.nome, p.codpedido, p.valortotalnf from pedido p inner join mesa m on m.codmesa = "
                          "p.codmesa where p.codpedido in ") + Em(Pedidos));
  q.Open();
  for (q.First(); !q.Eof(); q.Next())
    r.push_back({q.Fields(0).AsString(), q.Fields(1).AsInteger(), q.Fields(2).AsFloat()});
  return r;
}

std::vector<TItemConsumo> TComandaTouch::Consumo() const
{
  std::vector<TItemConsumo> r;
  bv::db::Query q(DM1->GetConn());
  q.SetSQL(QStringLiteral("select m.nome, p.descricao, ppe.quantidade, ppe.valorunitario, ppe.valortotal, "
                          "substr(ppe.datahorainsercao::text, 12, 8) from pedido ped inner join mesa m on m.codmesa = "
                          "ped.codmesa inner join produtopedido ppe on ppe.codpedido = ped.codpedido inner join "
                          "produto p on p.codproduto = ppe.codproduto where ped.codpedido in %1 and "
                          "coalesce(ppe.sequenciaacrescimo, 0) = 0 and ppe.situacao = 'Válido' order by m.nome, "
                          "ppe.datahorainsercao")
               .arg(Em(Pedidos)));
  q.Open();
  for (q.First(); !q.Eof(); q.Next())
    r.push_back({q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(5).AsString(), q.Fields(2).AsFloat(),
                 q.Fields(3).AsFloat(), q.Fields(4).AsFloat()});
  return r;
}

TTotaisConsumo TComandaTouch::Totais() const
{
  bv::db::Query q(DM1->GetConn());
  q.SetSQL(QStringLiteral("select coalesce(max(p.codpedido), 0), coalesce(sum(p.valortotalproduto), 0)::float8, "
                          "coalesce(sum(p.acrescimo), 0)::float8, coalesce(sum(coalesce(p.descontopedido, 0) + "
                          "coalesce(p.acrescimopedido * -1, 0)), 0)::float8, coalesce(sum(p.valortotalnf), 0)::float8 "
                          "from pedido p where p.codpedido in ") + Em(Pedidos));
  q.Open();
  return {q.Fields(0).AsInteger(), q.Fields(1).AsFloat(), q.Fields(2).AsFloat(), q.Fields(3).AsFloat(),
          q.Fields(4).AsFloat()};
}

int TComandaTouch::CodFormaPagamento(TFormaTouch forma)
{
  switch (forma) {
  case TFormaTouch::Credito: return int(bv::pdv::ConfiguracaoNumero("pdvcomandatouchfpcredito"));
  case TFormaTouch::Debito: return int(bv::pdv::ConfiguracaoNumero("pdvcomandatouchfpdebito"));
  case TFormaTouch::Pix: return int(bv::pdv::ConfiguracaoNumero("pdvcomandatouchfppix"));
  }
  return 0;
}

bool TComandaTouch::Recebe(TFormaTouch tipo)
{
  const auto forma = TController_FormaPagamento::Get(CodFormaPagamento(tipo));
  if (!forma || forma->Codformapagamento == 0) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Forma de Pagamento Não Configurada!"), TAPressioneESC);
    return false;
  }
  if (!DM1->bvTef) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Função Não Disponível!"), TAPressioneESC);
    return false;
  }
  if (!DM1->QCaixa.Active()) DM1->QCaixa.Open();
  const int codcaixa = Caixa("codcaixa").AsInteger();
  if (CodVenda == 0) {
    const int alvo = Pedidos.MaxCodPedido();
    if (alvo <= 0) return false;
    TPDV::LiberaCaixa();
    if (bv::pdv::ganchos::VerificaOperadorAberto) bv::pdv::ganchos::VerificaOperadorAberto();
    Pedidos.Juntar(alvo);
    // The sale exists before any charge: the customer pays what it holds, not what was read earlier.
    CodVenda = TController_Venda::GerarVendaMesa(codcaixa, alvo, false, true, QString(), QString());
    TController_Caixa::SetCodVenda(codcaixa, CodVenda);
    DM1->QCaixa.Refresh();
  }
  const double total = bv::RoundABNT(TController_Venda::GetValorTotalNF(CodVenda) -
                                         TController_PgtoVenda::GetTotalLiquido(CodVenda),
                                     2);
  if (total > 0) {
    const auto resp = DM1->bvTef->EfetuaPagamento(
        *forma, total, QStringLiteral("Caixa: ") + Caixa("numerocaixa").AsString());
    if (!resp || !resp->Sucesso) return false;
    TPgtoVenda linha;
    linha.Codvenda = CodVenda;
    linha.Codformapagamento = forma->Codformapagamento;
    linha.Valorpago = total;
    linha.Troco = 0;
    linha.Tef = true;
    linha.CodRespostaTef = resp->Codrespostatef;
    TController_PgtoVenda::Salvar(linha);
  }
  const int codvenda = CodVenda;
  if (!TPDV::FechaVenda(codvenda, false)) return false;
  CodVenda = 0;
  Pedidos.Items.clear();
  return true;
}
