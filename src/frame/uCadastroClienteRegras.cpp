#include "frame/uCadastroClienteRegras.h"

#include "frame/uFuncoesDocumentos.h"
#include "frame/uFuncoesUteis.h"
#include "platform/db/Field.h"

QString TCadastroClienteRegras::Valida(bv::db::Query& TabCliente)
{
  if (TabCliente.FieldByName(QStringLiteral("razaosocialnome")).AsString().trimmed().isEmpty())
    return QStringLiteral("Cadastro Incompleto, Informe o Campo Razão Social / Nome");
  const QString documento = TabCliente.FieldByName(QStringLiteral("cnpjcpf")).AsString();
  if (!LimpaDocumento(documento).isEmpty()) return MensagemCPFCNPJ(documento);
  return {};
}

bool TCadastroClienteRegras::Confirma(TPedidoCadastroCliente& Pedido)
{
  bv::db::Query& t = Pedido.TabCliente;
  const QString recusa = Valida(t);
  if (!recusa.isEmpty()) {
    TFuncoesUteis::ExibeMensagem(recusa, TAPressioneESC);
    return false;
  }
  bv::db::Field& documento = t.FieldByName(QStringLiteral("cnpjcpf"));
  if (!LimpaDocumento(documento.AsString()).isEmpty()) documento.SetAsString(FormataCPFCNPJ(documento.AsString()));
  bv::db::Field& nome = t.FieldByName(QStringLiteral("razaosocialnome"));
  nome.SetAsString(nome.AsString().trimmed());
  t.Post();
  if (t.UpdatesPending()) t.ApplyUpdates();
  Pedido.CodCliente = t.FieldByName(QStringLiteral("codcliente")).AsInteger();
  Pedido.confirmou = true;
  return true;
}
