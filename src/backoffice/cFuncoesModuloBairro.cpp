#include "backoffice/cFuncoesModuloBairro.h"

namespace bv::retaguarda {

TModuloRegistro ModuloBairro()
{
  TModuloRegistro m;
  m.Cadastro.Modulo = QStringLiteral("Bairro");
  m.Cadastro.Tabela = QStringLiteral("bairro");
  m.Cadastro.Chave = QStringLiteral("codbairro");
  m.Cadastro.SqlEdicao =
      QStringLiteral("select b.codbairro, b.nome, b.taxa from bairro b where b.codbairro = :codbairro");
  m.Cadastro.Rotulos = {{QStringLiteral("codbairro"), QStringLiteral("Código")},
                        {QStringLiteral("nome"), QStringLiteral("Descrição")},
                        {QStringLiteral("taxa"), QStringLiteral("Taxa")}};
  m.TituloLista = QStringLiteral("Bairros");
  m.TituloCadastro = QStringLiteral("Cadastro Bairro");
  m.TituloHistorico = QStringLiteral("Histórico Bairro");
  m.SqlLista = QStringLiteral("select b.codbairro, b.nome, b.taxa from bairro b order by b.nome");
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

} // namespace bv::retaguarda
