#include "till/uConsultaClienteLimiteRegras.h"

#include "persistence/bvLinha.h"
#include "platform/rtl/BrFormat.h"
#include "till/UPDV.h"

namespace {

QString Valor(double v)
{
  return bv::FormatFloat(QStringLiteral("#,##0.00"), v);
}

} // namespace

const bv::EntityMeta& TConsultaClienteLimiteRegras::TCliente::Meta()
{
  static const bv::EntityMeta& m =
      bv::entity<TCliente>("uConsultaClienteLimiteRegras.TConsultaClienteLimiteRegras::TCliente")
          .prop(BV_MEMBRO(Codigoficha))
          .prop(BV_MEMBRO(Codcliente))
          .prop(BV_MEMBRO(Razaosocialnome))
          .prop(BV_MEMBRO(Cnpjcpf))
          .prop(BV_MEMBRO(Telefone))
          .prop(BV_MEMBRO(Establoqueado))
          .prop(BV_MEMBRO(Observacao))
          .prop(BV_MEMBRO(Limite))
          .build();
  return m;
}

TConsultaClienteLimiteRegras::TConsultaClienteLimiteRegras(bv::pdv::IEstacao& Estacao)
    : QConsultaLimiteCliente(&Estacao.Conexao())
{
  QConsultaLimiteCliente.SetSQL(QStringLiteral(
      "select coalesce(codigoficha, 0) as codigoficha, codcliente, razaosocialnome, cnpjcpf, "
      "telefone, coalesce(inativo, false) as establoqueado, observacao, coalesce(limite, 0) as limite "
      "from cliente order by razaosocialnome, codcliente"));
}

void TConsultaClienteLimiteRegras::Mostrado()
{
  bv::db::Query& q = QConsultaLimiteCliente;
  q.Close();
  q.Open();
  Clientes = bv::LeLinhas<TCliente>(q);
  q.Close();
  Atual = Clientes.empty() ? -1 : 0;
  Limite = Atual >= 0 ? Valor(Clientes[0].Limite) : QString();
  ExibeDisponivel();
}

void TConsultaClienteLimiteRegras::ExibeDisponivel()
{
  Disponivel = Atual >= 0 ? Valor(TPDV::SaldoCreditoCliente(Clientes[size_t(Atual)].Codcliente)) : QString();
}

void TConsultaClienteLimiteRegras::LocalizaNome(const QString& texto)
{
  for (size_t i = 0; i < Clientes.size(); ++i)
    if (Clientes[i].Razaosocialnome.startsWith(texto, Qt::CaseInsensitive)) {
      Atual = int(i);
      break;
    }
  Disponivel.clear();
  Limite = Atual >= 0 ? Valor(Clientes[size_t(Atual)].Limite) : QString();
  ExibeDisponivel();
}

void TConsultaClienteLimiteRegras::LocalizaDocumento(const QString& texto)
{
  if (texto.isEmpty()) return;
  for (size_t i = 0; i < Clientes.size(); ++i)
    if (Clientes[i].Cnpjcpf.startsWith(texto, Qt::CaseInsensitive)) {
      Atual = int(i);
      break;
    }
  Limite = Atual >= 0 ? Valor(Clientes[size_t(Atual)].Limite) : QString();
  ExibeDisponivel();
}

void TConsultaClienteLimiteRegras::Seleciona(int linha)
{
  if (linha >= 0 && linha < int(Clientes.size())) Atual = linha;
  Limite = Atual >= 0 ? Valor(Clientes[size_t(Atual)].Limite) : QString();
  ExibeDisponivel();
}
