#include "backoffice/cFuncoesModuloBairro.h"

#include "backoffice/dbDMBairro.h"
#include "frame/dbDMConexao.h"
#include "frame/uFuncoesUteis.h"
#include "platform/db/Field.h"
#include "platform/rtl/Exceptions.h"

namespace bv::retaguarda {

TModuloRegistro ModuloBairro()
{
  TModuloRegistro m;
  m.Cadastro.Modulo = bairro::kModulo;
  m.Cadastro.Tabela = bairro::kTabela;
  m.Cadastro.Chave = bairro::kChave;
  m.Cadastro.SqlEdicao = TDMBairro::SqlTabBairro();
  m.Cadastro.Rotulos = {{QStringLiteral("codbairro"), QStringLiteral("Código")},
                        {QStringLiteral("nome"), QStringLiteral("Descrição")},
                        {QStringLiteral("taxa"), QStringLiteral("Taxa")}};
  m.TituloLista = QStringLiteral("Bairros");
  m.TituloCadastro = QStringLiteral("Cadastro Bairro");
  m.TituloHistorico = QStringLiteral("Histórico Bairro");
  m.SqlLista = TDMBairro::SqlPesquisaBairro();
  m.Colunas = TColunasLista({{QStringLiteral("codbairro"), QStringLiteral("b.codbairro"), QStringLiteral("Código"),
                              TTipoColuna::Inteiro, 8},
                             {QStringLiteral("nome"), QStringLiteral("b.nome"), QStringLiteral("Descrição"),
                              TTipoColuna::Texto, 40},
                             ColunaMoeda(QStringLiteral("taxa"), QStringLiteral("b.taxa"), QStringLiteral("Taxa"),
                                         12)});
  m.CampoNome = QStringLiteral("nome");
  m.TituloNome = QStringLiteral("Descrição");
  return m;
}

namespace bairro {

void CriarDM(bv::db::Connection* conn)
{
  try {
    if (!conn) {
      if (!DMConexao) throw bv::Exception(QStringLiteral("Conexão com o Banco de Dados Não Iniciada"));
      conn = &DMConexao->DBPostgres;
    }
    if (!DMBairro)
      DMBairro = new TDMBairro(conn);
    else
      DMBairro->UsaConexao(conn);
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraLog(kModulo, kTabela, QStringLiteral("CriarDM"), QString::fromUtf8(e.what()));
    TFuncoesUteis::ExibeMensagem(
        TFuncoesUteis::MensagemOperador(e, QStringLiteral("Não Foi Possível Concluir a Operação!")), TAPressioneESC);
  }
}

double TaxaBairroCliente(int32_t codcliente, bv::db::Connection* conn)
{
  CriarDM(conn);
  if (!DMBairro) return 0;
  bv::db::Query& q = DMBairro->QTaxaCliente;
  q.Close();
  q.ParamByName(u"codcliente").SetAsInteger(codcliente);
  q.Open();
  if (q.IsEmpty() || q.FieldByName(QStringLiteral("taxa")).IsNull()) return 0;
  const double taxa = q.FieldByName(QStringLiteral("taxa")).AsFloat();
  return taxa > 0 ? taxa : 0;
}

} // namespace bairro

} // namespace bv::retaguarda
