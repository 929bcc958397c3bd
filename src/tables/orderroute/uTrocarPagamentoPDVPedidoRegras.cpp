#include "tables/orderroute/uTrocarPagamentoPDVPedidoRegras.h"

#include "entities/sale/Controller.PgtoVenda.h"
#include "entities/sale/Controller.Venda.h"
#include "entities/till/Controller.LivroCaixa.h"
#include "frame/uDM1.h"
#include "frame/uFuncoesUteis.h"
#include "payment/road/uFuncoesPagamentoPDV.h"
#include "persistence/bvTransacao.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "till/bvEstacao.h"

const bv::EntityMeta& TItemLista::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TItemLista>("uTrocarPagamentoPDVPedidoRegras.TItemLista")
                                   .prop(BV_MEMBRO(Codigo))
                                   .prop(BV_MEMBRO(Descricao))
                                   .build();
  return m;
}

const QString kPagamentoJaTrocado = QStringLiteral("Pagamento Já Alterado em Outro Caixa!");


void TTrocarPagamentoPDVPedidoRegras::Abre()
{
  PagamentoOriginal = TController_PgtoVenda::Get(codpgtomovimentoecf, &bv::pdv::Estacao().Conexao());
}

bool TTrocarPagamentoPDVPedidoRegras::Confirma(int codformapagamento)
{
  if (!TFuncoesUteis::ExibeMensagem(QStringLiteral("Você Deseja Alterar A Forma De Pagamento?"), TASimNao)) return false;
  if (codformapagamento <= 0) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Selecione Uma Forma De Pagamento"), TAPressioneESC);
    return false;
  }
  if (!PagamentoOriginal) Abre();
  if (codformapagamento == PagamentoOriginal->Codformapagamento) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Selecione Uma Forma De Pagamento Diferente da Original"),
                                 TAPressioneESC);
    return false;
  }
  bv::db::Connection* c = &bv::pdv::Estacao().Conexao();
  // The new line asked for first (the customer, the POS number): no prompt waits inside the transaction.
  const auto novaLinha = TFuncoesPagamentoPDV::PreparaPagamentoTroca(
      PagamentoOriginal->Codvenda, codformapagamento, PagamentoOriginal->Valorpago - PagamentoOriginal->Troco);
  if (!novaLinha) return true;
  // The new line and the old one's undoing together: a failure half-way leaves the old line as it was. The
  // old line is cancelled only while it is still live, under its row lock, so that of two tills replacing
  // it at once one wins and the other's new line is undone.
  struct JaTrocado {};
  try {
    bv::EmTransacao(c, [&] {
      const int novo = TFuncoesPagamentoPDV::GravaPagamentoTroca(*novaLinha);
      if (novo <= 0) return;
      if (!TController_PgtoVenda::GetDao(c)->UpdateCondicional(
              {bv::CampoValor(&TPgtoVenda::Cancelado, true)},
              {bv::CampoValor(&TPgtoVenda::Codpgtomovimentoecf, PagamentoOriginal->Codpgtomovimentoecf),
               bv::CampoValor(&TPgtoVenda::Cancelado, false)}))
        throw JaTrocado{};
      PagamentoOriginal->Cancelado = true;
      TController_Venda::EstornaFinanceiroPagamento(*PagamentoOriginal, c);
      TController_LivroCaixa::GravaVendaPDV(PagamentoOriginal->Codvenda, c);
    });
  } catch (const JaTrocado&) {
    TFuncoesUteis::ExibeMensagem(kPagamentoJaTrocado, TAPressioneESC);
  }
  return true;
}

std::vector<TItemLista> TSelecionaResponsavelRegras::QFuncionario()
{
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  q.SetSQL(QStringLiteral("select codfuncionario, nome from funcionario where respvisor = true union select 0, "
                          "cast('' as varchar(41)) order by codfuncionario"));
  q.Open();
  std::vector<TItemLista> r;
  for (q.First(); !q.Eof(); q.Next()) {
    TItemLista& i = r.emplace_back();
    i.Codigo = q.FieldByName(u"codfuncionario").AsInteger();
    i.Descricao = q.FieldByName(u"nome").AsString();
  }
  return r;
}

void TSelecionaResponsavelRegras::Grava(int codvenda) const
{
  if (CodFuncionario < 0) return;
  TController_Venda::SetResponsavel(codvenda, CodFuncionario, &bv::pdv::Estacao().Conexao());
}
