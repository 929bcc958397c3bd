#pragma once
// Sale 10 of the payment shop emptied of items, with products, promotions and feed rows made per test,
// and the offers' payment lines recorded by the payment road; on the test's station unless told.
#include "entities/sale/Controller.Venda.h"
#include "payment/promotions/bvGanchosPromocao.h"
#include "payment/promotions/uPromocoes.h"
#include "payment/road/uFuncoesPagamentoPDV.h"
#include "support/bvTestConnection.h"
#include "support/bvTestLog.h"
#include "support/bvTestPagamento.h"

namespace bvtest {

class AmbientePromocao : public AmbientePagamento {
protected:
  void SetUp() override
  {
    AmbientePagamento::SetUp();
    Executa("delete from produtovenda; delete from promocaopagamento; delete from promocaoproduto; "
            "delete from promocao; delete from promocaoscanntech; delete from cliente where codcliente in (71, 72, 73);"
            "update venda set valortotalproduto = 0, valortotalnf = 0, scanntech_desconto = 0, "
            "scanntech_promocaoativa = false, codcliente = null where codvenda = 10;"
            "insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo) values "
            "(911, 'Sabonete', 'UN', 100, 9, false, 'Normal'), (912, 'Shampoo', 'UN', 100, 10, false, 'Normal'),"
            "(913, 'Creme', 'UN', 100, 5, false, 'Normal') on conflict (codproduto) do update set "
            "preco = excluded.preco, descricao = excluded.descricao;"
            "insert into cliente (codcliente, razaosocialnome, tiporevenda, codpromocao) values "
            "(71, 'Revenda', true, null), (72, 'Vinculado', false, 500), (73, 'Comum', false, 0);");
    bv::promocao::ganchos::InserePagamento = [](int v, int f, double valor, int p, bool a) {
      return TFuncoesPagamentoPDV::InserePagamento(v, f, valor, 0, true, false, {}, p, a);
    };
  }
  // One item of sale 10 at a unit price; its sequencia.
  static int Item(int codproduto, double quantidade, double unitario, const char* codigobarra = "")
  {
    Executa("insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal, "
            "descontoitem, "
            "acrescimoitem, codigobarra) values (10, :p, :q, :u, :t, 0, 0, :b)",
            {{"p", codproduto},
             {"q", quantidade},
             {"u", unitario},
             {"t", quantidade * unitario},
             {"b", codigobarra}});
    TController_Venda::RecalculaTotais(10);
    return sql::Texto("select max(sequencia) from produtovenda").toInt();
  }
  // A promotion; `extras` goes on as more of its columns, as SQL (", col = value ...").
  static void Promocao(int cod, const char* tipo, const char* extras = "")
  {
    Executa("insert into promocao (codpromocao, descricao, tipopromocao, status) values (:c, 'Promo ' || :c, "
            ":t, true)",
            {{"c", cod}, {"t", tipo}});
    Executa(QStringLiteral("update promocao set descricao = descricao %1 where codpromocao = :c")
                .arg(QString::fromUtf8(extras)),
            {{"c", cod}});
  }
  // A product of a promotion: `valores` lists its columns as "col = value, ...", its values bound from vs.
  static void ProdutoPromocao(int codpromocao, int codproduto, const char* valores, sql::Valores vs = {})
  {
    const sql::Valores chave{{"p", codpromocao}, {"c", codproduto}};
    Executa("insert into promocaoproduto (codpromocao, codproduto) values (:p, :c)", chave);
    vs.itens.insert(vs.itens.end(), chave.itens.begin(), chave.itens.end());
    Executa(QStringLiteral("update promocaoproduto set %1 where codpromocao = :p and codproduto = :c")
                .arg(QString::fromUtf8(valores)),
            vs);
  }
  static double Total()
  {
    return sql::Texto("select valortotalnf from venda where codvenda = 10").toDouble();
  }
  static double DescontoPromocoes()
  {
    return sql::Texto("select coalesce(sum(scanntech_desconto), 0) from produtovenda where codvenda = 10")
        .toDouble();
  }
  // A column of an item, as a number.
  static double Col(int sequencia, const char* coluna)
  {
    return sql::Texto(QStringLiteral("select coalesce(%1, 0) from produtovenda where sequencia = :s")
                          .arg(QString::fromUtf8(coluna)),
                      {{"s", sequencia}})
        .toDouble();
  }
};

} // namespace bvtest
