#include "frame/uSelecionaClienteRegras.h"

#include "entities/config/bvChavesConfig.h"
#include "frame/dbDMConexao.h"
#include "frame/uFuncoesUteis.h"
#include "platform/db/Field.h"

TConfigSelecionaCliente TConfigSelecionaCliente::Le()
{
  TConfigSelecionaCliente c;
  bv::db::Query* q = DMConexao ? &DMConexao->QConfiguracao : nullptr;
  if (!q || !q->Active() || q->IsEmpty()) return c;
  auto liga = [q](bv::config::TChaveLogica chave) { return bv::config::Logico(*q, chave); };
  c.ExibeCodFicha = liga("pdvexibecodfichacliente");
  c.NaoExibirBloqueado = TFuncoesUteis::NaoExibirClienteBloqueado();
  c.DestacarBloqueado = liga("pdvdestacarclientebloqueadoaopesquisar");
  c.PesquisaDiretoNome = liga("pdvpesquisaclientediretononome");
  c.PesquisaDiretoTelefone = liga("pdvpesquisaclientediretonotelefone");
  return c;
}

TSelecionaClienteRegras::TSelecionaClienteRegras(bv::db::Query& Lista, const TConfigSelecionaCliente& Config)
    : Lista(Lista), Config(Config)
{
}

QString TSelecionaClienteRegras::ColunaCodigo() const
{
  return Config.ExibeCodFicha ? QStringLiteral("codigoficha") : QStringLiteral("codcliente");
}

QString TSelecionaClienteRegras::RotuloCodigo() const
{
  return Config.ExibeCodFicha ? QStringLiteral("Cód. Ficha") : QStringLiteral("Código");
}

TFocoCliente TSelecionaClienteRegras::Inicia()
{
  AtivaListaCliente();
  if (Config.PesquisaDiretoNome) return TFocoCliente::Nome;
  if (Config.PesquisaDiretoTelefone) return TFocoCliente::Telefone;
  return TFocoCliente::Codigo;
}

void TSelecionaClienteRegras::AtivaListaCliente()
{
  Lista.Close();
  Lista.DeleteWhere();
  if (Config.NaoExibirBloqueado) Lista.AddWhere(QStringLiteral("inativo is false"));
  static const char* const ordens[] = {"codcliente", "razaosocialnome", "cnpjcpf"};
  Lista.SetIndexFieldNames(QLatin1String(ordens[Ordem >= 0 && Ordem <= 2 ? Ordem : 1]));
  Lista.Open();
  Lista.First();
}

bool TSelecionaClienteRegras::Procura(const char* Coluna, const QString& Texto)
{
  if (!Lista.Active() || Texto.isEmpty()) return false;
  return Lista.Locate(QLatin1String(Coluna), bv::Value(Texto), bv::db::loCaseInsensitive | bv::db::loPartialKey);
}

bool TSelecionaClienteRegras::PesquisaNome(const QString& Texto)
{
  return Procura("razaosocialnome", Texto);
}

bool TSelecionaClienteRegras::PesquisaCPFCNPJ(const QString& Texto)
{
  return Procura("cnpjcpf", Texto);
}

bool TSelecionaClienteRegras::PesquisaTelefone(const QString& Texto)
{
  return Procura("telefonesemmascara", Texto);
}

bool TSelecionaClienteRegras::PesquisaCodigo(const QString& Texto)
{
  bool numero = false;
  const int32_t codigo = Texto.trimmed().toInt(&numero);
  if (!Lista.Active() || !numero) return false;
  return Lista.Locate(ColunaCodigo(), bv::Value(codigo));
}

TFocoCliente TSelecionaClienteRegras::EnterCodigo(const QString& Texto, bool& LimpaCodigo) const
{
  LimpaCodigo = false;
  bool numero = false;
  const int32_t codigo = Texto.trimmed().toInt(&numero);
  if (numero && Lista.Active() && !Lista.IsEmpty()) {
    const bv::db::Field& f = Lista.FieldByName(ColunaCodigo());
    if (!f.IsNull() && f.AsInteger() == codigo) return TFocoCliente::Grade;
  }
  LimpaCodigo = true;
  return TFocoCliente::Nome;
}

int32_t TSelecionaClienteRegras::CodigoAtual() const
{
  if (!Lista.Active() || Lista.IsEmpty()) return 0;
  return Lista.FieldByName(QStringLiteral("codcliente")).AsInteger();
}

void TSelecionaClienteRegras::Confirmar()
{
  const int32_t c = CodigoAtual();
  if (c > 0) CodCliente = c;
}

void TSelecionaClienteRegras::AposCadastro(int32_t Codigo)
{
  AtivaListaCliente();
  if (Codigo > 0) Lista.Locate(QStringLiteral("codcliente"), bv::Value(Codigo));
}
