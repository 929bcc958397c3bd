#pragma once
// Rows the till record tests share: forms of payment, a series and a sale with its payment lines.
#include "support/bvTestBanco.h"

namespace dados {

// Forms 1 "Dinheiro" (posts to the cash book, account 7), 2 "Cartao" (posts), 3 "Cheque" (does not).
inline void Formas()
{
  bvtest::banco::Exec(
      "delete from livrocaixa; delete from contasareceber; delete from operadordecaixa; delete from pgtomovimentoecf;"
      "delete from venda; delete from formapagamento; delete from modeloserie;"
      "insert into formapagamento (codformapagamento, descricao, pdvlivrocaixa, codplanodecontascaixa) values "
      "  (1, 'Dinheiro', true, 7), (2, 'Cartao', true, null), (3, 'Cheque', false, null);"
      "insert into modeloserie (codmodeloserie, modelo, serie, numeroinicionf) values (1, '65', '1', 1234)");
}

// A sale of series 1 (number 1234 for the first one) of customer `cliente`; its key.
inline int32_t Venda(int cliente = 0)
{
  return int32_t(bvtest::banco::Numero(
      QStringLiteral(
          "insert into venda (codmodeloserie, codcliente, dataemisao) values (1, :cliente, current_date) "
          "returning codvenda"),
      {{"cliente", cliente > 0 ? bv::Value(cliente) : bv::Value::Null()}}));
}

// A payment line; its key.
inline int32_t Linha(int32_t venda, int forma, const char* nome, const char* pago, const char* troco,
                     bool cancelado = false, bool prazo = false, bool cheque = false)
{
  // The amounts as the test writes them, read by the server as numeric literals are.
  return int32_t(bvtest::banco::Numero(
      QStringLiteral(
          "insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco, "
          "ecf, cancelado, prazo, cheque) values (:venda, :forma, :nome, cast(:pago as numeric), "
          "cast(:troco as numeric), '001', :cancelado, :prazo, :cheque) returning codpgtomovimentoecf"),
      {{"venda", venda},
       {"forma", forma},
       {"nome", QString::fromLatin1(nome)},
       {"pago", QString::fromLatin1(pago)},
       {"troco", QString::fromLatin1(troco)},
       {"cancelado", cancelado},
       {"prazo", prazo},
       {"cheque", cheque}}));
}

} // namespace dados
