#pragma once
// Sale 10 of the payment shop emptied of items, with products, promotions and feed rows made per test,
// and the offers' payment lines recorded by the payment road.
#include "entities/sale/Controller.Venda.h"
#include "support/bvTestLog.h"
#include "support/bvTestPagamento.h"
#include "payment/promotions/bvGanchosPromocao.h"
#include "payment/promotions/uPromocoes.h"
#include "payment/road/uFuncoesPagamentoPDV.h"

namespace bvtest {

class AmbientePromocao : public AmbientePagamento {
protected:
  void SetUp() override
  {
    AmbientePagamento::SetUp();
    Executa("delete from produtovenda; delete from promocaopagamento; delete from promocaoproduto; "
            "delete from promocao; delete from promocaoscanntech; delete from cliente where codcliente in (71, 72);"
            "update venda set valortotalproduto = 0, valortotalnf = 0, scanntech_desconto = 0, "
            "scanntech_promocaoativa = false, codcliente = null where codvenda = 10;"
            "insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo) values "
            "(911, 'Sabonete', 'UN', 100, 9, false, 'Normal'), (912, 'Shampoo', 'UN', 100, 10, false, 'Normal'),"
            "(913, 'Creme', 'UN', 100, 5, false, 'Normal') on conflict (codproduto) do update set "
            "preco = excluded.preco, descricao = excluded.descricao;"
            "insert into cliente (codcliente, razaosocialnome, tiporevenda, codpromocao) values "
            "(71, 'Revenda', true, null), (72, 'Vinculado', false, 500);");
    bv::promocao::ganchos::InserePagamento = [](int v, int f, double valor, int p, bool a) {
      return TFuncoesPagamentoPDV::InserePagamento(v, f, valor, 0, true, false, {}, p, a);
    };
  }
  // One item of sale 10 at a unit price; its sequencia.
  static int Item(int codproduto, double quantidade, double unitario, const char* codigobarra = "")
  {
    Executa(QStringLiteral("insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal, "
                           "descontoitem, acrescimoitem, codigobarra) values (10, %1, %2, %3, %4, 0, 0, '%5')")
                .arg(codproduto)
                .arg(quantidade)
                .arg(unitario)
                .arg(quantidade * unitario)
                .arg(QString::fromUtf8(codigobarra).replace(u'\'', QStringLiteral("''"))));
    TController_Venda::RecalculaTotais(10);
    return Valor("select max(sequencia) from produtovenda").toInt();
  }
  static void Promocao(int cod, const char* tipo, const char* extras = "")
  {
    Executa(QStringLiteral("insert into promocao (codpromocao, descricao, tipopromocao, status) values "
                           "(%1, 'Promo %1', '%2', true); update promocao set descricao = descricao %3 where codpromocao = %1")
                .arg(cod)
                .arg(QString::fromUtf8(tipo), QString::fromUtf8(extras)));
  }
  // A product of a promotion: `valores` lists its columns as "col = value, ...".
  static void ProdutoPromocao(int codpromocao, int codproduto, const char* valores)
  {
    Executa(QStringLiteral("insert into promocaoproduto (codpromocao, codproduto) values (%1, %2); "
                           "update promocaoproduto set %3 where codpromocao = %1 and codproduto = %2")
                .arg(codpromocao)
                .arg(codproduto)
                .arg(QString::fromUtf8(valores)));
  }
  static double Total() { return Valor("select valortotalnf from venda where codvenda = 10").toDouble(); }
  static double DescontoPromocoes()
  {
    return Valor("select coalesce(sum(scanntech_desconto), 0) from produtovenda where codvenda = 10").toDouble();
  }
  // A column of an item, as a number.
  static double Col(int sequencia, const char* coluna)
  {
    return Valor(QStringLiteral("select coalesce(%1, 0) from produtovenda where sequencia = %2")
                     .arg(QString::fromUtf8(coluna))
                     .arg(sequencia))
        .toDouble();
  }
};

} // namespace bvtest
