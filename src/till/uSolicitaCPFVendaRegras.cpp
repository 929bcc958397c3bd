/*
 * Decides whether the CPF or CNPJ a consumer gives may go on the receipt and ties it to a
 * registered customer. SaiDocumento checks the text, searches the register through
 * QLocalizaCliente and, on a match, stores the register's name and code before it calls
 * ConfirmaNome. ConfirmaNome reads only those two stored values, so they must be set together.
 */
#include "till/uSolicitaCPFVendaRegras.h"

#include "frame/uFuncoesDocumentos.h"
#include "frame/uFuncoesUteis.h"
#include "persistence/bvLinha.h"
#include "platform/xml/KitValidador.h"

QString TSolicitaCPFVendaRegras::TextoAceito(const QString& texto)
{
  QString r;
  for (QChar c : texto) {
    // Dropped before the class tests, because isDigit and isLetter accept other scripts and
    // accented letters too: "12é3" becomes "123".
    if (c.unicode() >= 128) continue;
    if (c.isDigit() || c == u'.' || c == u'-' || c == u'/') r += c;
    else if (c.isLetter()) r += c.toUpper();
  }
  return r;
}

namespace {

// The customer of a document.
struct TLinhaClienteDocumento final : bv::TbvEntidade {
  BV_ENTIDADE
  int32_t Codcliente = 0;
  QString Razaosocialnome;
};
const bv::EntityMeta& TLinhaClienteDocumento::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaClienteDocumento>("uSolicitaCPFVendaRegras.TLinhaClienteDocumento")
                                   .prop(BV_MEMBRO(Codcliente))
                                   .prop(BV_MEMBRO(Razaosocialnome))
                                   .build();
  return m;
}

} // namespace

TSolicitaCPFVendaRegras::TSolicitaCPFVendaRegras(bv::pdv::IEstacao& Estacao)
    : QLocalizaCliente(&Estacao.Conexao()), estacao_(&Estacao)
{
  // The column is stripped of punctuation and upper-cased, so the parameter must arrive reduced
  // the same way. When several customers share a document, the lowest code wins.
  QLocalizaCliente.SetSQL(QStringLiteral(
      "select codcliente, razaosocialnome, cnpjcpf from cliente where upper(regexp_replace(coalesce(cnpjcpf, "
      "''), '[^0-9A-Za-z]', '', 'g')) = :cnpjcpf order by codcliente limit 1"));
}

void TSolicitaCPFVendaRegras::SaiDocumento()
{
  if (Documento.trimmed().isEmpty()) return;
  const QString limpo = LimpaDocumento(Documento);
  // The lengths are tested on the reduced text: "123.456.789-09" has 14 characters as typed but
  // only 11 letters and digits, a CPF.
  const bool cpfCnpj = limpo.size() == 11 || limpo.size() == 14;
  const auto recusa = [this](const QString& motivo) {
    TFuncoesUteis::ExibeMensagem(motivo, TAPressioneESC);
    Documento.clear();
  };
  try {
    if (cpfCnpj && !ValidaCPFCNPJ(Documento)) {
      recusa(QStringLiteral("CPF / CNPJ Inválido, tente novamente."));
      return;
    }
    // What the NFC-e's schema package refuses is refused here, before the sale is paid.
    if (const QString motivo = kit::TKitValidador::ValidarDocumentoConsumidor(limpo); !motivo.isEmpty()) {
      recusa(motivo);
      return;
    }
    if (!cpfCnpj) return;
    // Stored documents carry their punctuation: they are compared by their letters and digits.
    bv::db::Query& q = QLocalizaCliente;
    // The query is a member and may still be open from the previous document.
    q.Close();
    q.ParamByName(QStringLiteral("cnpjcpf")).SetAsString(limpo);
    q.Open();
    using L = TLinhaClienteDocumento;
    // No match gives a default row with Codcliente 0, which takes the else branch below.
    const L cliente = q.IsEmpty() ? L() : bv::LeLinha<L>(q);
    const int32_t codigo = cliente.Codcliente;
    if (codigo > 0) {
      nomeCadastrado_ = cliente.Razaosocialnome;
      CodCliente = codigo;
      ConfirmaNome();
    } else {
      Nome.clear();
      CodCliente = 0;
    }
  } catch (const std::exception&) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Valor digitado incorreto."), TAPressioneESC);
    Documento.clear();
  }
}

void TSolicitaCPFVendaRegras::ConfirmaNome()
{
  if (CodCliente <= 0) return;
  // A name typed for a registered document gives way to the register's: the operator is told.
  if (!Nome.trimmed().isEmpty() && Nome.trimmed().compare(nomeCadastrado_.trimmed(), Qt::CaseInsensitive) != 0)
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Documento de Cliente Cadastrado: o Nome Informado Foi "
                                                "Substituído por \"%1\".")
                                     .arg(nomeCadastrado_.trimmed()),
                                 TAPressioneESC);
  // Copied even when the names differ only in case or outer spaces, where no notice was shown.
  Nome = nomeCadastrado_;
}
