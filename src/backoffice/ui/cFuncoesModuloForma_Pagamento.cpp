/*
 * Fills a look-up combo with the forms of payment, read through a data module made on first use.
 * Lista makes sure of the module, puts its query on the present connection, reads the rows and
 * hands them over; an exception ends in Falha, which logs its cause and then tells the operator.
 */
#include "backoffice/ui/cFuncoesModuloForma_Pagamento.h"

#include "backoffice/dbDMForma_Pagamento.h"
#include "backoffice/ui/DBControlesC.h"
#include "frame/bvGuarda.h"
#include "frame/uFuncoesUteis.h"
#include "persistence/bvLinha.h"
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

// A form of payment of the look-up list.
struct TLinhaFormaPagamentoLista final : TbvEntidade {
  BV_ENTIDADE
  int32_t Codformapagamento = 0;
  QString Descricao;
};

} // namespace

const EntityMeta& TLinhaFormaPagamentoLista::Meta()
{
  static const EntityMeta& m =
      entity<TLinhaFormaPagamentoLista>("cFuncoesModuloForma_Pagamento.TLinhaFormaPagamentoLista")
          .prop(BV_MEMBRO(Codformapagamento))
          .prop(BV_MEMBRO(Descricao))
          .build();
  return m;
}

void CriarDM()
{
  try {
    // When this throws the pointer stays null, which is why Lista tests it after calling here.
    if (!DMForma_Pagamento) DMForma_Pagamento = new TDMForma_Pagamento();
  } catch (const std::exception& e) {
    Falha(QStringLiteral("CriarDM"), e);
  }
}

void LiberaDM()
{
  delete DMForma_Pagamento;
  // Nulled so that CriarDM makes a new module instead of keeping a freed one.
  DMForma_Pagamento = nullptr;
}

void Lista(TDBLookupComboBoxC* combo)
{
  CriarDM();
  if (!DMForma_Pagamento || !combo) return;
  try {
    bv::db::Query& q = DMForma_Pagamento->QListaLoockupForma_Pagamento;
    // The connection module may have been made again since the list was.
    bv::db::Connection& conexao = ConexaoFormaPagamento();
    if (q.GetConnection() != &conexao) {
      // Closed before it changes connection; the Active test below then opens it instead of
      // refreshing.
      q.Close();
      q.SetConnection(&conexao);
    }
    q.SetIndexFieldNames(QStringLiteral("descricao"));
    if (q.Active())
      q.Refresh();
    else
      q.Open();
    std::vector<std::pair<QVariant, QString>> itens;
    itens.reserve(size_t(q.RecordCount()));
    for (const auto& l : LeLinhas<TLinhaFormaPagamentoLista>(q))
      itens.emplace_back(l.Codformapagamento, l.Descricao);
    combo->SetLista(std::move(itens));
    if (combo->DataSet()) {
      const bv::db::Field* f = combo->Campo();
      // A bound combo whose field is not found counts as writable and is enabled.
      combo->setEnabled(!f || !f->ReadOnly());
    }
  } catch (const std::exception& e) {
    Falha(QStringLiteral("Lista"), e);
  }
}

} // namespace bv::retaguarda::formapagamento
