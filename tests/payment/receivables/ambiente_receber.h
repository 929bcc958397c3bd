#pragma once
// The payment shop of the tests with a customer on account, an on-account form of payment and a cheque
// form, and the receivables wired as the program start wires them; on the test's station unless told.
#include "payment/receivables/bvLigacaoReceivables.h"
#include "payment/records/RegistroPaymentRecords.h"
#include "support/bvTestConnection.h"
#include "support/bvTestPagamento.h"

namespace receberteste {

class AmbienteReceber : public bvtest::AmbientePagamento {
protected:
  enum : int { Crediario = 20, Cheque = 21, Cliente = 70 };

  void SetUp() override
  {
    AmbientePagamento::SetUp();
    bv::RegistraEntidadesPaymentRecords();
    bv::LigaReceivables();
    bvtest::sql::Executa(
        "delete from cheque; delete from livrocaixa; delete from contasareceber; "
        "delete from cliente where codcliente in (70, 71);"
        "insert into cliente (codcliente, razaosocialnome, cnpjcpf, inativo, permitirvenderaprazo, "
        "verificalimitepdv, limite, solicitasenhaprazo, senhaprazo) values "
        "(70, 'Maria do Crediário', '52998224725', false, true, false, 500, false, null), "
        "(71, 'José Segundo', '11144477735', false, true, false, 500, false, null);"
        "insert into formapagamento (codformapagamento, descricao, permitetroco, tef, cartaopos, "
        "valorminimo, "
        "obrigatorioselecionarcliente, porcentagemacrescimo, porcentagemdesconto, troca, nomepagamentonfce, "
        "exibirpdv, tipotratamento, contasreceber, cheque, parcelas, intervalo, pdvcontasareceberdireto, "
        "baixarlimite, vendacomimpedimento, vendasemcadastro, codplanodecontascaixa) values "
        "(20, 'Crediário', false, false, false, 0, false, 0, 0, false, 'Crédito Loja', true, 'À Prazo', "
        "true, "
        "false, 3, 30, true, true, false, false, 7),"
        "(21, 'Cheque Pré', false, false, false, 0, false, 0, 0, false, 'Cheque', true, 'À Vista', false, "
        "true, 1, 0, false, false, false, false, null);"
        "update venda set codcliente = 70 where codvenda = 10;");
    presenter->vistos.clear();
  }
  // The receivables that meet the condition, written as SQL.
  static int Receber(const char* where = "true")
  {
    return bvtest::sql::Texto(QStringLiteral("select count(*) from contasareceber where ") +
                              QString::fromUtf8(where))
        .toInt();
  }
};

} // namespace receberteste
