/*
 * Attaches a buyer to a sale, either as a registered customer or as a bare name and document. One
 * path starts from a document entered at the till and ends in either SetCliente or SetConsumidor,
 * unless the window is dismissed or the document is blank, which leaves the sale untouched. The
 * other starts from a selected customer, whose document must pass validation before the sale is
 * changed.
 */
#include "till/UPDV.h"

#include "entities/sale/Controller.Venda.h"
#include "frame/uFuncoesDocumentos.h"
#include "frame/uFuncoesUteis.h"
#include "platform/xml/KitValidador.h"
#include "till/bvEstacao.h"
#include "till/uPDVInterno.h"
#include "till/uSolicitaCPFVendaRegras.h"

namespace {

// A minimal customer of the document and name, in the shop's city, appended to the customer row opened
// on no customer; its codcliente, taken from the sequence as the row was appended.
int32_t CadastraConsumidor(const QString& nome, const QString& documento)
{
  bv::pdv::IEstacao& estacao = bv::pdv::Estacao();
  const int32_t codcidade = estacao.Emitente().CodCidade;
  bv::db::Query& q = estacao.Comando(bv::dm1sql::TComando::VerificaCliente);
  q.Close();
  q.ParamByName(QStringLiteral("codcliente")).SetAsInteger(0);
  q.Open();
  q.Append();
  // A formatted CNPJ such as 00.000.000/0000-00 takes exactly 18 characters and a CPF 14, so the
  // cut only shortens longer input.
  q.FieldByName(QStringLiteral("cnpjcpf")).SetAsString(FormataCPFCNPJ(documento).left(18));
  q.FieldByName(QStringLiteral("razaosocialnome")).SetAsString(nome.left(65));
  if (codcidade > 0) q.FieldByName(QStringLiteral("codcidade")).SetAsInteger(codcidade);
  const int32_t codcliente = q.FieldByName(QStringLiteral("codcliente")).AsInteger();
  q.ApplyUpdates();
  return codcliente;
}

} // namespace

void TPDV::IdentificaClienteVenda(int codvenda)
{
  TSolicitaCPFVendaRegras janela;
  if (!bv::ui::GetPresenter()->MostrarJanela(janela)) return;
  const QString documento = janela.Documento.trimmed();
  if (documento.isEmpty()) return;
  if (janela.CodCliente >= 1) {
    TController_Venda::SetCliente(codvenda, janela.CodCliente);
    return;
  }
  const QString nome = janela.Nome.trimmed();
  // Offline, the question and both ways of registering are skipped, and the sale keeps just the
  // name and document.
  if (bv::pdv::Estacao().Caixa().PdvOffline) {
    TController_Venda::SetConsumidor(codvenda, nome, documento);
    return;
  }
  if (TFuncoesUteis::ExibeMensagem(QStringLiteral("Cliente Não Cadastrado. Deseja Completar o Cadastro do Cliente?"),
                                   TASimNao)) {
    const int32_t codcliente = TFuncoesUteis::CadastraClienteRapido(nome, documento);
    // A code below 1 means no customer came back, so the name and document are still put on the
    // sale.
    if (codcliente < 1) TController_Venda::SetConsumidor(codvenda, nome, documento);
    else TController_Venda::SetCliente(codvenda, codcliente);
  } else if (bv::pdv::Configuracao("pdvcadastrarclientecpfpdv")) {
    TController_Venda::SetCliente(codvenda, CadastraConsumidor(nome, documento));
  } else {
    TController_Venda::SetConsumidor(codvenda, nome, documento);
  }
}

QString TPDV::RecusaDocumentoCliente(int codcliente)
{
  // A customer whose document the NFC-e's schema package refuses would fail the sale after payment.
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  q.SetSQL(QStringLiteral("select coalesce(cnpjcpf, '') from cliente where codcliente = :codcliente"));
  q.ParamByName(QStringLiteral("codcliente")).SetAsInteger(codcliente);
  q.Open();
  // A code with no row is validated as an empty document, since there is no field to read.
  const QString motivo = kit::TKitValidador::ValidarDocumentoConsumidor(q.IsEmpty() ? QString() : q.Fields(0).AsString());
  if (!motivo.isEmpty()) TFuncoesUteis::ExibeMensagem(motivo, TAPressioneESC);
  return motivo;
}

int TPDV::SelecionaClienteVenda(int codvenda)
{
  const int codcliente = TFuncoesUteis::SelecionaCliente();
  if (codcliente <= 0) return codcliente;
  // The operator has already been shown the reason; returning 0 before SetCliente leaves the
  // sale's customer as it was.
  if (!RecusaDocumentoCliente(codcliente).isEmpty()) return 0;
  TController_Venda::SetCliente(codvenda, codcliente);
  return codcliente;
}
