#include "till/uItensCupomAnteriorRegras.h"

#include "frame/bvAviso.h"
#include "frame/uFuncoesUteis.h"
#include "persistence/bvLinha.h"
#include "platform/db/Query.h"
#include "till/UPDV.h"
#include "till/uOperador.h"

using bv::Aviso;

namespace {

// An item of the earlier receipt (TItensCupomAnteriorRegras::TItem).
struct TLinhaItemCupomAnterior final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codproduto = 0;
  QString Descricao;
  double Quantidade = 0, Valorunitario = 0, Valortotal = 0, Descontoitem = 0, Acrescimoitem = 0;
  QString Codigobarra, Infadprod;
};
const bv::EntityMeta& TLinhaItemCupomAnterior::Meta()
{
  static const bv::EntityMeta& m =
      bv::entity<TLinhaItemCupomAnterior>("uItensCupomAnteriorRegras.TLinhaItemCupomAnterior")
          .prop(BV_MEMBRO(Codproduto))
          .prop(BV_MEMBRO(Descricao))
          .prop(BV_MEMBRO(Quantidade))
          .prop(BV_MEMBRO(Valorunitario))
          .prop(BV_MEMBRO(Valortotal))
          .prop(BV_MEMBRO(Descontoitem))
          .prop(BV_MEMBRO(Acrescimoitem))
          .prop(BV_MEMBRO(Codigobarra))
          .prop(BV_MEMBRO(Infadprod))
          .build();
  return m;
}

} // namespace

void TItensCupomAnteriorRegras::Mostrado()
{
  Pedido = false;
  TipoVisivel = estacao_->Configuracao("conferenciapdv");
  Caixas = bv::pdv::ListaCaixas();
}

void TItensCupomAnteriorRegras::Localiza(const QString& Numero)
{
  bool ok = false;
  const int numeronf = Numero.trimmed().toInt(&ok);
  if (CodCaixa <= 0 || Numero.trimmed().isEmpty()) {
    Aviso("Informe o Caixa e Nº NF");
    return;
  }
  Itens.clear();
  if (ok) {
    bv::db::Query q(&estacao_->Conexao());
    q.SetSQL(QStringLiteral(
        "select pv.codproduto, p.descricao, pv.quantidade, pv.valorunitario, pv.valortotal, "
        "coalesce(pv.descontoitem, 0) as descontoitem, coalesce(pv.acrescimoitem, 0) as acrescimoitem, "
        "pv.codigobarra, pv.infadprod from produtovenda pv join venda v on v.codvenda = pv.codvenda "
        "join modeloserie m on m.codmodeloserie = v.codmodeloserie join produto p on p.codproduto = "
        "pv.codproduto "
        "where v.codcaixa = :codcaixa and v.numeronf = :numeronf and m.modelo = :modelo "
        "and pv.statusatualizado is null order by pv.sequencia"));
    q.ParamByName(QStringLiteral("codcaixa")).SetAsInteger(CodCaixa);
    q.ParamByName(QStringLiteral("numeronf")).SetAsInteger(numeronf);
    q.ParamByName(QStringLiteral("modelo")).SetAsString(Pedido ? QStringLiteral("0") : QStringLiteral("65"));
    q.Open();
    for (const TLinhaItemCupomAnterior& l : bv::LeLinhas<TLinhaItemCupomAnterior>(q))
      Itens.push_back({l.Codproduto, l.Descricao, l.Quantidade, l.Valorunitario, l.Valortotal, l.Descontoitem,
                       l.Acrescimoitem, l.Codigobarra, l.Infadprod});
  }
  if (Itens.empty()) Aviso("NF Não Localizada Ou Sem Itens!");
}

bool TItensCupomAnteriorRegras::Confirma()
{
  if (!bv::pdv::VerificaOperadorAberto()) {
    TPDV::ExibeStatusCaixa(2);
    return false;
  }
  if (!bv::pdv::VerificaLimiteSangria()) return false;
  if (Itens.empty()) {
    Aviso("Não Existem Itens a Serem Importados!");
    return false;
  }
  if (!TFuncoesUteis::ExibeMensagem(QStringLiteral("Deseja Registrar os Itens Acima em um novo Cupom?"),
                                    TASimNao))
    return false;
  if (!TPDV::VendaEmAndamento()) {
    TPDV::IniciaVenda();
    if (!TPDV::VendaEmAndamento()) return false;
  }
  for (const TItem& i : Itens)
    TPDV::RegistraProduto(i.Codproduto, i.Quantidade, i.Valorunitario, i.Descontoitem, i.Acrescimoitem,
                          i.Codigobarra, i.Infadprod, true, 0);
  TPDV::AtualizaVendaAberta();
  Aviso("Itens Importados Com Sucesso!");
  return true;
}
