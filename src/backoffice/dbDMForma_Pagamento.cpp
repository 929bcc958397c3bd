#include "backoffice/dbDMForma_Pagamento.h"

#include "persistence/bvConexao.h"

TDMForma_Pagamento* DMForma_Pagamento = nullptr;

TDMForma_Pagamento::TDMForma_Pagamento()
    : QListaLoockupForma_Pagamento(bv::ConexaoOuPadrao(nullptr, QStringLiteral("TDMForma_Pagamento")))
{
  QListaLoockupForma_Pagamento.SetSQL(
      QStringLiteral("select fp.codformapagamento, fp.descricao from formapagamento fp"));
}
