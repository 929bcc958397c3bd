#include "backoffice/ui/cFuncoesModuloForma_Pagamento.h"

#include "backoffice/dbDMForma_Pagamento.h"
#include "backoffice/ui/DBControlesC.h"
#include "frame/bvGuarda.h"
#include "frame/uFuncoesUteis.h"
#include "persistence/bvConexao.h"
#include "platform/db/Field.h"

namespace bv::retaguarda::formapagamento {

namespace {

void Falha(const QString& rotina, const std::exception& e)
{
  TFuncoesUteis::RegistraLog(kModulo, kTabela, rotina, bv::TGuarda::Causa(e, {}));
  TFuncoesUteis::ExibeMensagem(
      TFuncoesUteis::MensagemOperador(e, QStringLiteral("Erro ao listar as formas de pagamento")),
      TAPressioneESC);
}

} // namespace

void CriarDM()
{
  try {
    if (!DMForma_Pagamento) DMForma_Pagamento = new TDMForma_Pagamento();
  } catch (const std::exception& e) {
    Falha(QStringLiteral("CriarDM"), e);
  }
}

void Lista(TDBLookupComboBoxC* combo)
{
  CriarDM();
  if (!DMForma_Pagamento || !combo) return;
  try {
    bv::db::Query& q = DMForma_Pagamento->QListaLoockupForma_Pagamento;
    // The default connection may have been made again since the module was created.
    if (q.GetConnection() != bv::ConexaoPadrao())
      q.SetConnection(bv::ConexaoOuPadrao(nullptr, QStringLiteral("TDMForma_Pagamento")));
    q.SetIndexFieldNames(QStringLiteral("descricao"));
    if (q.Active())
      q.Refresh();
    else
      q.Open();
    std::vector<std::pair<QVariant, QString>> itens;
    itens.reserve(size_t(q.RecordCount()));
    bv::db::Field& codigo = q.FieldByName(kChave);
    bv::db::Field& descricao = q.FieldByName(QStringLiteral("descricao"));
    for (q.First(); !q.Eof(); q.Next())
      itens.emplace_back(codigo.AsInteger(), descricao.AsString());
    combo->SetLista(std::move(itens));
    if (combo->DataSet()) {
      const bv::db::Field* f = combo->Campo();
      combo->setEnabled(!f || !f->ReadOnly());
    }
  } catch (const std::exception& e) {
    Falha(QStringLiteral("Lista"), e);
  }
}

} // namespace bv::retaguarda::formapagamento
