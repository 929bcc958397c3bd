#include "ambiente_importacao.h"

#include "backoffice/cFuncoesModuloBairro.h"
#include "entities/sale/bvGanchosVenda.h"
#include "payment/road/bvGanchosPagamento.h"
#include "payment/road/bvLigacaoPaymentRoad.h"
#include "persistence/bvConexao.h"
#include "support/bvTestConnection.h"
#include "support/bvTestLigacao.h"
#include "support/bvTestLojaFiscal.h"
#include "tables/import/bvLigacaoTablesImport.h"

namespace bvtest {

void AmbienteImportacao::SetUp()
{
  bv::ui::SetPresenter(presenter); // again when a case sets up anew
  bvtest::LigaCaixa();
  bv::LigaPaymentRoad();
  bv::LigaTablesImport();
  // The register's fee by neighbourhood, as the back office wires it for the program.
  bv::pagamento::ganchos::TaxaBairroCliente = [](int codcliente) {
    return bv::retaguarda::bairro::TaxaBairroCliente(codcliente, bv::ConexaoPadrao());
  };
  Executa(
      "delete from pgtomovimentoecf; delete from livrocaixa; delete from contasareceber; delete from produtovenda; "
      "delete from produtoentrega; "
      "delete from nfce; delete from venda; delete from pgtopedidovenda; delete from produtopedidovenda; "
      "delete from pedidovenda; delete from codigobarra; delete from produtocompra; delete from produtoorigemfinal; "
      "delete from produto; delete from unidademedida; delete from caixa; delete from modeloserie; "
      "delete from funcionario; delete from vendedor; delete from entrega; delete from cliente; "
      "delete from formapagamento; delete from configuracao; delete from configuracao2; delete from emitente; "
      "delete from regimetributario; delete from ncm; delete from cfop; delete from aliquotaecf;");
  GravaLojaFiscal(*OpenConnection(PgSchema()), LojaVenda());
  Executa(
      "insert into configuracao default values; insert into configuracao2 default values;"
      "update configuracao set importardavretaguarda = true, pdvimportapagamentopedido = true, "
      "baixarpedidoimportadolc = true, inserelivrocaixapedidobalcao = false, estoquenegativo = false;"
      "insert into caixa (codcaixa, numerocaixa, codmodeloserie, status, codvenda, operadoraberto, "
      "pdvoffline, autoatendimento) values (1, '007', 1, 'Livre', '', true, false, false);"
      "insert into funcionario (codfuncionario, usuario, senha, nome, administrador, inativo) values "
      "(5, 'ana', 'x', 'Ana Operadora', true, false);"
      "insert into vendedor (codvendedor, nome) values (3, 'Beto Vendedor');"
      "insert into cliente (codcliente, razaosocialnome, cnpjcpf) values (1, 'Maria Cliente', '111.444.777-35');"
      "insert into unidademedida (nomenclatura, vendafracionada) values ('UN', false);"
      "insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo) values "
      "(1, 'Café Torrado', 'UN', 100, 18.90, false, 'Normal'), (2, 'Açúcar Cristal', 'UN', 5, 5.49, false, 'Normal'),"
      "(3, 'Bloqueado', 'UN', 100, 2.00, true, 'Normal'), (4, 'Brinde', 'UN', 100, 1.00, false, 'Normal');"
      "update produto set naoimportarprodutopedidopdv = (codproduto = 4);"
      "insert into formapagamento (codformapagamento, descricao, permitetroco, tef, cartaopos, valorminimo, "
      "obrigatorioselecionarcliente, porcentagemacrescimo, porcentagemdesconto, troca, nomepagamentonfce, exibirpdv) "
      "values (1, 'Dinheiro', true, false, false, 0, false, 0, 0, false, 'Dinheiro', true),"
      "(2, 'Vale', false, false, false, 0, false, 0, 0, false, 'Outros', true);");
  AbreCaixa();
  presenter->vistos.clear();
  EntraOperador(QStringLiteral("ana"));
  if (dm)
    dm->VersaoApp = QStringLiteral("9.9");
  else
    bv::venda::ganchos::VersaoApp = [] { return QStringLiteral("9.9"); };
}

void AmbienteImportacao::Pedido(int cod, const char* status, double total, int forma)
{
  sql::Executa("insert into pedidovenda (codpedidovenda, codcliente, codvendedor, status, tipo, datapedido, "
               "valortotalprodutos, valortotalpedido, codformapagamento, desconto, acrescimo) values "
               "(:cod, 1, 3, :status, 'P', current_date, :total, :total, :forma, 0, 0)",
               {{"cod", cod},
                {"status", QString::fromLatin1(status)},
                {"total", total},
                {"forma", forma > 0 ? bv::Value(forma) : bv::Value()}});
}

void AmbienteImportacao::Item(int cod, int codproduto, double quantidade, double unitario, double total,
                              double desconto, double acrescimo)
{
  sql::Executa(
      "insert into produtopedidovenda (codpedidovenda, codproduto, quantidade, valorunitario, "
      "valortotal, descontoitem, acrescimoitem) values (:cod, :produto, :quantidade, :unitario, :total, "
      ":desconto, :acrescimo)",
      {{"cod", cod},
       {"produto", codproduto},
       {"quantidade", quantidade},
       {"unitario", unitario},
       {"total", total},
       {"desconto", desconto},
       {"acrescimo", acrescimo}});
}

void AmbienteImportacao::Pagamento(int cod, int forma, double valor, double troco)
{
  sql::Executa("insert into pgtopedidovenda (codpedidovenda, codformapagamento, valorpagamento, troco) "
               "values (:cod, :forma, :valor, :troco)",
               {{"cod", cod}, {"forma", forma}, {"valor", valor}, {"troco", troco}});
}

QStringList AmbienteImportacao::Itens(int codvenda)
{
  return sql::Coluna(
      "select codproduto || ' x ' || quantidade::float8 || ' @ ' || valorunitario::float8 || ' = ' "
      "|| valortotal::float8 || ' cfop ' || coalesce(codcfop, 0) from produtovenda where codvenda = "
      ":v and statusatualizado is null order by sequencia",
      {{"v", codvenda}});
}

QStringList AmbienteImportacao::Pagamentos(int codvenda)
{
  return sql::Coluna(
      "select codformapagamento || ' = ' || valorpago::float8 from pgtomovimentoecf where codvenda "
      "= :v and coalesce(cancelado, false) = false order by codpgtomovimentoecf",
      {{"v", codvenda}});
}

QString AmbienteImportacao::Estado(int cod)
{
  return sql::Texto(
      "select status || '/' || coalesce(codvenda::text, '-') || '/' || coalesce(numeronfecf, '-') "
      "from pedidovenda where codpedidovenda = :cod",
      {{"cod", cod}});
}

} // namespace bvtest
