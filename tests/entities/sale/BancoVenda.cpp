/*
 * Prepares the database and the hooks that the sale tests run against, and gives them short ways
 * to insert a shop, products, sales and sale items. Before each test it registers the entities,
 * opens a connection, makes it the default one, wires the till and payment records and empties the
 * tables; afterwards it undoes the hooks and the default. The seeding goes through plain SQL, so
 * the rows do not depend on the entity code under test. SemeiaBase comes first in a test, because
 * products, sales and items refer to the group 1 and CFOP 1 it creates.
 */
#include "BancoVenda.h"

#include "entities/company/RegistroCompany.h"
#include "entities/config/RegistroConfig.h"
#include "entities/order/RegistroOrder.h"
#include "entities/product/RegistroProduct.h"
#include "entities/production/RegistroProduction.h"
#include "entities/sale/RegistroSale.h"
#include "entities/sale/bvGanchosCaixaVenda.h"
#include "entities/till/bvLigacaoVenda.h"
#include "payment/records/bvLigacaoPaymentRecords.h"
#include "fiscal/tax/RegistroFiscalTax.h"
#include "support/bvTestConnection.h"
#include "support/bvTestLojaFiscal.h"

#include <cmath>

void BancoVenda::SetUp()
{
  bv::RegistraEntidadesConfig();
  bv::RegistraEntidadesCompany();
  bv::RegistraEntidadesProduct();
  bv::RegistraEntidadesProduction();
  bv::RegistraEntidadesOrder();
  bv::RegistraEntidadesFiscalTax();
  bv::RegistraEntidadesSale();
  c = bvtest::OpenConnection(bvtest::PgSchema());
  // Only lent: the fixture still owns the connection, so TearDown has to clear this pointer before
  // c is destroyed.
  bv::SetConexaoPadrao(c.get());
  // A fixed text, so whatever asks for the version gets the same answer in every run.
  bv::venda::ganchos::VersaoApp = [] { return QStringLiteral("TaliscopePDV : 9.9"); };
  LigaCaixa();
  Limpa();
}

void BancoVenda::Limpa()
{
  // Dependent rows go before those they point to, for instance producaoproduto before producao and
  // produtovenda before venda and produto. A new table belongs ahead of the ones it references.
  for (const char* t :
       {"cupomdetroca", "cheque", "livrocaixa", "contasareceber", "operadordecaixa", "pgtomovimentoecf",
        "formapagamento", "nfce", "caixa", "produtoentrega", "entrega", "pedido", "mesa", "pgtopedidovenda", "pedidovenda",
        "bloqueiadelete", "produtopedido", "produtopedidovenda", "pagamentoparcial", "produtoorigemfinal",
        "producaoproduto", "producao",
        "produtovenda", "venda", "produto", "cfop", "modeloserie", "emitente", "regimetributario",
        "configuracao", "aliquotaecf", "cliente", "cidade", "ibpt", "ncm", "grupo", "rt_cclasstrib"})
    bvtest::Executa(*c, QStringLiteral("delete from ") + QString::fromLatin1(t));
}

// The till records the sale operations reach, as the program start wires them.
void BancoVenda::LigaCaixa()
{
  bv::LigaVendaAoCaixa();
  bv::LigaPaymentRecords();
}

void BancoVenda::TearDown()
{
  // The hooks live outside the fixture, so left filled they would carry over into the next test.
  bv::EsvaziaGanchos();
  bv::venda::ganchos::VersaoApp.Esvazia();
  bv::SetConexaoPadrao(nullptr);
}

void BancoVenda::SemeiaBase(const char* regime)
{
  bvtest::GravaLojaFiscal(*c, {.Regime = QString::fromLatin1(regime),
                               .RazaoSocial = QStringLiteral("Loja Teste"),
                               .NomeFantasia = {},
                               .Endereco = false,
                               .ConfiguracaoNFCe = false});
  // The four rates share the code TTT and differ only in aliquota. The products made below use TTT
  // with 18, which is the last of them.
  bvtest::Executa(*c, QStringLiteral("insert into cfop (codcfop, codigo, nomecfop) values (1, 5102, 'Venda de mercadoria');"
                                     "insert into configuracao (codconfiguracao, pis, cofins, reduziricmsbasepiscofins) "
                                     "values (1, 1.65, 7.6, false);"
                                     "insert into aliquotaecf (cti, aliquota, codcfopsaida) values ('TTT', 0, 1), "
                                     "('TTT', 7, 1), ('TTT', 12, 1), ('TTT', 18, 1);"
                                     "insert into grupo (codgrupo, descricao, nomegrupo) values (1, 'Geral', 'Geral')"));
}

void BancoVenda::Produto(int codproduto, const QString& extra)
{
  bvtest::Executa(*c,
                  QStringLiteral("insert into produto (codproduto, descricao, codgrupo, unidademedida, cst, csosn, cti, "
                                 "aliquotaicms, ncm, cstpis, cstcofins) values (:p, 'Produto ' || :p, 1, 'UN', '000', "
                                 "'102', 'TTT', 18, '22030000', '01', '01')"),
                  {{"p", codproduto}});
  // The extra text is a ready SQL assignment list: "aliquotaicms = 7" becomes "update produto set
  // aliquotaicms = 7 where codproduto = :p". It runs after the insert, so it overrides the
  // defaults above.
  if (!extra.isEmpty())
    bvtest::Executa(*c, QStringLiteral("update produto set %1 where codproduto = :p").arg(extra), {{"p", codproduto}});
}

int BancoVenda::Venda(const QString& colunas, const QString& valores)
{
  // Both texts must list the same number of entries in the same order, and must not repeat a base
  // column, which PostgreSQL rejects. With both empty the base sale is stored alone.
  const QString cols = QStringLiteral("codmodeloserie, codcfop, numeronf, codcaixa, dataemisao") +
                       (colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas);
  const QString vals = QStringLiteral("1, 1, 10, 1, date '2026-03-02'") +
                       (valores.isEmpty() ? QString() : QStringLiteral(", ") + valores);
  // The returned code is the one the table gave the row, ready to pass to Item.
  return int(bvtest::Scalar(*c, QStringLiteral("insert into venda (%1) values (%2) returning codvenda").arg(cols, vals)));
}

int BancoVenda::Item(int codvenda, int codproduto, double quantidade, double unitario, double total,
                     const QString& colunas, const QString& valores)
{
  const QString cols =
      QStringLiteral("codvenda, codproduto, quantidade, valorunitario, valortotal, codcfop") +
      (colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas);
  const QString vals = QStringLiteral(":venda, :produto, :quantidade, :unitario, :total, 1") +
                       (valores.isEmpty() ? QString() : QStringLiteral(", ") + valores);
  // Quantity and unit value with four decimals, the total with two.
  const auto casas = [](double v, double escala) { return std::round(v * escala) / escala; };
  // Rounds before binding: 1.23456 becomes 12345.6, then 12346, then 1.2346. The total is stored
  // as passed, to two decimals, and is not worked out from quantity and unit value, so the caller
  // must supply a matching one.
  return int(bvtest::Scalar(
      *c, QStringLiteral("insert into produtovenda (%1) values (%2) returning sequencia").arg(cols, vals),
      {{"venda", codvenda},
       {"produto", codproduto},
       {"quantidade", casas(quantidade, 1e4)},
       {"unitario", casas(unitario, 1e4)},
       {"total", casas(total, 1e2)}}));
}
