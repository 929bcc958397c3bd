/*
 * Sets up the payment-form lookup; its connection is fetched in the constructor's initialiser, so
 * creating the module before DMConexao exists raises an exception instead of using a null pointer.
 */
#include "backoffice/dbDMForma_Pagamento.h"

#include "frame/dbDMConexao.h"
#include "platform/rtl/Exceptions.h"

TDMForma_Pagamento* DMForma_Pagamento = nullptr;

bv::db::Connection& ConexaoFormaPagamento()
{
  if (!DMConexao) throw bv::Exception(QStringLiteral("Conexão com o Banco de Dados Não Iniciada"));
  return DMConexao->DBPostgres;
}

TDMForma_Pagamento::TDMForma_Pagamento() : QListaLoockupForma_Pagamento(&ConexaoFormaPagamento())
{
  QListaLoockupForma_Pagamento.SetSQL(
      QStringLiteral("select fp.codformapagamento, fp.descricao from formapagamento fp"));
}
