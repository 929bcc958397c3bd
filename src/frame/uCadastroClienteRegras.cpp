/*
 * Checks a customer's registration and writes it to the database. PreparaNovo fills the defaults
 * of a new row; later Confirma runs Valida, then DocumentoDuplicado, and only when both accept
 * does it normalise, post and apply the row. The checks return the refusal as text, empty when
 * accepted, and leave showing it to Confirma. The lookups use the connection of TabCliente itself,
 * so they read the same database that receives the row.
 */
#include "frame/uCadastroClienteRegras.h"

#include "frame/uFuncoesDocumentos.h"
#include "frame/uFuncoesUteis.h"
#include "persistence/bvLinha.h"
#include "platform/db/Field.h"

#include <QRegularExpression>

// The lenient check: a name is required, while the document may be missing but must be valid when
// given. A document that LimpaDocumento reduces to nothing counts as missing.
QString TCadastroClienteRegras::Valida(bv::db::Query& TabCliente)
{
  if (TabCliente.FieldByName(QStringLiteral("razaosocialnome")).AsString().trimmed().isEmpty())
    return QStringLiteral("Cadastro Incompleto, Informe o Campo Razão Social / Nome");
  const QString documento = TabCliente.FieldByName(QStringLiteral("cnpjcpf")).AsString();
  if (!LimpaDocumento(documento).isEmpty()) return MensagemCPFCNPJ(documento);
  return {};
}

// The properties correspond to the column aliases in the select of Le, from which LeLinha fills
// the object, so a new setting needs both. The description is built once, on the first call.
const bv::EntityMeta& TConfigCadastroCliente::Meta()
{
  static const bv::EntityMeta& m =
      bv::entity<TConfigCadastroCliente>("uCadastroClienteRegras.TConfigCadastroCliente")
          .prop(BV_MEMBRO(CamposFacultativos))
          .prop(BV_MEMBRO(NascimentoObrigatorio))
          .prop(BV_MEMBRO(TelefoneObrigatorio))
          .prop(BV_MEMBRO(ExibeCodFicha))
          .build();
  return m;
}

TConfigCadastroCliente TConfigCadastroCliente::Le(bv::db::Connection* conn, bool Offline)
{
  TConfigCadastroCliente c;
  bv::db::Query q(conn);
  // A NULL setting is off.
  q.SetSQL(QStringLiteral(
      "select coalesce(c2.pdv_cadastrocliente_campos_facultativo, false) as camposfacultativos, "
      "c.pdvdatanascimentoclienteobrigatoria as nascimentoobrigatorio, "
      "c.pdvtelefoneclienteobrigatorio as telefoneobrigatorio, "
      "c2.pdvexibecodfichacliente as exibecodficha from configuracao c, "
      "configuracao2 as c2 limit 1"));
  q.Open();
  // Without a settings row the strict check applies; the other members keep their initial values.
  if (!q.IsEmpty())
    bv::LeLinha(q, c);
  else
    c.CamposFacultativos = false;
  // Offline, the strict check applies whatever the setting says.
  if (Offline) c.CamposFacultativos = false;
  return c;
}

QString TCadastroClienteRegras::Valida(bv::db::Query& t, const TConfigCadastroCliente& c)
{
  // Optional fields leave only the lenient check, so the birth date and telephone settings are
  // then ignored too.
  if (c.CamposFacultativos) return Valida(t);
  const auto texto = [&](const char* campo) { return t.FieldByName(QLatin1String(campo)).AsString().trimmed(); };
  QString cep = texto("cep");
  // Only digits count: "12345-678" becomes "12345678" and passes with 8, while "1234-567" leaves 7
  // and is refused.
  cep.remove(QRegularExpression(QStringLiteral("[^0-9]")));
  // A city code of 0 is refused like a NULL one. Birth date and telephone count only when their
  // setting is on.
  const bool completo = !texto("razaosocialnome").isEmpty() && !texto("logradouro").isEmpty() &&
                        !texto("numero").isEmpty() && !texto("bairro").isEmpty() &&
                        !t.FieldByName(QStringLiteral("codcidade")).IsNull() &&
                        t.FieldByName(QStringLiteral("codcidade")).AsInteger() > 0 && cep.size() == 8 &&
                        (!c.NascimentoObrigatorio || !t.FieldByName(QStringLiteral("nascimento")).IsNull()) &&
                        (!c.TelefoneObrigatorio || !texto("telefone").isEmpty());
  if (!completo) return QStringLiteral("Cadastro Incompleto, Verifique os Campos em Negrito e Tente Novamente!");
  // Reached only with the required fields filled in, so a missing field is reported before a bad
  // document.
  const QString documento = texto("cnpjcpf");
  if (!LimpaDocumento(documento).isEmpty()) return MensagemCPFCNPJ(documento);
  return {};
}

QString TCadastroClienteRegras::DocumentoDuplicado(bv::db::Query& t, bool Offline)
{
  const QString documento = t.FieldByName(QStringLiteral("cnpjcpf")).AsString().trimmed();
  // Customers without a document are never duplicates of each other.
  if (LimpaDocumento(documento).isEmpty()) return {};
  bv::db::Query q(t.GetConnection());
  // Online the stored document begins with the formatted one, in any letter case; on the server it equals
  // it. The formatted text holds letters, digits and punctuation only, never a pattern character.
  q.SetSQL(Offline ? QStringLiteral("select codcliente from cliente where codcliente <> :codcliente and (cnpjcpf = "
                                    ":cnpjformatado or cnpjcpf = :cnpjsemformatar) limit 1")
                   : QStringLiteral("select codcliente from cliente where codcliente <> :codcliente and "
                                    "(upper(cnpjcpf) like :cnpjformatado || '%' or cnpjcpf = :cnpjsemformatar) "
                                    "limit 1"));
  const bv::db::Field& cod = t.FieldByName(QStringLiteral("codcliente"));
  // The code excludes the customer's own row when it is edited. A new row may have no code yet,
  // and 0 stands in because in SQL a comparison with NULL is never true, so no duplicate would be
  // found.
  q.ParamByName("codcliente").SetAsInteger(cod.IsNull() ? 0 : cod.AsInteger());
  // Formatted from its letters and digits, upper-cased already.
  q.ParamByName("cnpjformatado").SetAsString(FormataCPFCNPJ(documento));
  q.ParamByName("cnpjsemformatar").SetAsString(LimpaDocumento(documento));
  q.Open();
  return q.IsEmpty() ? QString() : QStringLiteral("CNPJ/CPF Já Cadastrado.");
}

// One above the highest number in use: 1, 2 and 7 give 8, gaps are not refilled, and an empty
// table gives 1.
int32_t TCadastroClienteRegras::ProximoCodFicha(bv::db::Connection* conn)
{
  bv::db::Query q(conn);
  q.SetSQL(QStringLiteral("SELECT coalesce(MAX(CODIGOFICHA),0)+1 as codigoficha FROM CLIENTE"));
  q.Open();
  return q.Fields(0).AsInteger();
}

void TCadastroClienteRegras::PreparaNovo(TPedidoCadastroCliente& Pedido)
{
  bv::db::Query& t = Pedido.TabCliente;
  // A customer being edited keeps the card number and city already stored.
  if (t.State() != bv::db::dsInsert) return;
  bv::db::Connection* conn = t.GetConnection();
  if (TConfigCadastroCliente::Le(conn, Pedido.Offline).ExibeCodFicha)
    t.FieldByName(QStringLiteral("codigoficha")).SetAsInteger(ProximoCodFicha(conn));
  bv::db::Field& cidade = t.FieldByName(QStringLiteral("codcidade"));
  // A city already filled in is kept; offline the field is left as it is.
  if (Pedido.Offline || !cidade.IsNull()) return;
  bv::db::Query q(conn);
  // Proposes the city of the emitter with the lowest code among those that have one.
  q.SetSQL(QStringLiteral("select codcidade from emitente where codcidade > 0 order by codemitente limit 1"));
  q.Open();
  if (!q.IsEmpty()) cidade.SetAsInteger(q.Fields(0).AsInteger());
}

// Returns false only for a refusal, already shown to the operator. A database error passes to the
// caller as an exception, with confirmou not set by this call.
bool TCadastroClienteRegras::Confirma(TPedidoCadastroCliente& Pedido, const TConfigCadastroCliente& Config)
{
  bv::db::Query& t = Pedido.TabCliente;
  QString recusa = Valida(t, Config);
  if (recusa.isEmpty()) recusa = DocumentoDuplicado(t, Pedido.Offline);
  if (!recusa.isEmpty()) {
    TFuncoesUteis::ExibeMensagem(recusa, TAPressioneESC);
    return false;
  }
  // A row the database refused before is posted and still pending: it is edited again.
  if (t.State() == bv::db::dsBrowse) t.Edit();
  bv::db::Field& documento = t.FieldByName(QStringLiteral("cnpjcpf"));
  // Stores the document in its formatted form, the one DocumentoDuplicado looks for; an empty one
  // is left untouched.
  if (!LimpaDocumento(documento.AsString()).isEmpty()) documento.SetAsString(FormataCPFCNPJ(documento.AsString()));
  bv::db::Field& nome = t.FieldByName(QStringLiteral("razaosocialnome"));
  // Valida ignores outer blanks but does not remove them, so they are cut here.
  nome.SetAsString(nome.AsString().trimmed());
  t.Post();
  // Post completes the row in the dataset; when it is still pending, ApplyUpdates sends it to the
  // database.
  if (t.UpdatesPending()) t.ApplyUpdates();
  // Code and confirmation are set only after the write has succeeded, so the caller never sees a
  // confirmed request without a saved row.
  Pedido.CodCliente = t.FieldByName(QStringLiteral("codcliente")).AsInteger();
  Pedido.confirmou = true;
  TFuncoesUteis::ExibeMensagem(QStringLiteral("Operação Realizada Com Sucesso!"), TAPressioneESC);
  return true;
}
