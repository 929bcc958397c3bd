#include "BancoVenda.h"

#include "entities/company/RegistroCompany.h"
#include "entities/config/RegistroConfig.h"
#include "entities/order/RegistroOrder.h"
#include "entities/product/RegistroProduct.h"
#include "entities/production/RegistroProduction.h"
#include "entities/sale/RegistroSale.h"
#include "entities/sale/bvGanchosCaixaVenda.h"
#include "entities/till/bvLigacaoVenda.h"
#include "fiscal/tax/RegistroFiscalTax.h"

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
  bv::SetConexaoPadrao(c.get());
  bv::venda::ganchos::VersaoApp = [] { return QStringLiteral("TaliscopePDV : 9.9"); };
  LigaCaixa();
  Limpa();
}

void BancoVenda::Limpa()
{
  for (const char* t :
       {"cupomdetroca", "cheque", "livrocaixa", "contasareceber", "operadordecaixa", "pgtomovimentoecf",
        "formapagamento", "nfce", "caixa", "entrega", "pedido", "mesa", "pedidovenda", "pgtopedidovenda",
        "produtopedido", "produtoentrega", "produtopedidovenda", "pagamentoparcial", "produtoorigemfinal",
        "produtovenda", "venda", "produto", "cfop", "modeloserie", "emitente", "regimetributario",
        "configuracao", "aliquotaecf", "cliente", "cidade", "ibpt", "ncm", "grupo", "rt_cclasstrib"})
    Exec(QStringLiteral("delete from ") + QString::fromLatin1(t));
}

// The till records the sale operations reach, as the program start wires them.
void BancoVenda::LigaCaixa()
{
  bv::LigaVendaAoCaixa();
}

void BancoVenda::TearDown()
{
  bv::EsvaziaGanchos();
  bv::venda::ganchos::VersaoApp.Esvazia();
  bv::SetConexaoPadrao(nullptr);
}

double BancoVenda::Numero(const QString& sql)
{
  return bvtest::Numero(*c, sql);
}

QString BancoVenda::Texto(const QString& sql)
{
  bv::db::Query q(c.get());
  q.SetSQL(sql);
  q.Open();
  return q.Fields(0).AsString();
}

bool BancoVenda::Nulo(const QString& sql)
{
  bv::db::Query q(c.get());
  q.SetSQL(sql);
  q.Open();
  return q.Fields(0).IsNull();
}

void BancoVenda::SemeiaBase(const char* regime)
{
  Exec(QStringLiteral("insert into regimetributario (codregime, nomeregime) values (1, '%1')")
           .arg(QString::fromLatin1(regime)));
  Exec(QStringLiteral("insert into cidade (codcidade, codigomunicipio, nomecidade, uf) values (1, 3550308, "
                      "'São Paulo', 'SP')"));
  Exec(QStringLiteral("insert into emitente (codemitente, cnpjcpf, razaosocial, codregime, codcidade) values "
                      "(1, '11.222.333/0001-81', 'Loja Teste', 1, 1)"));
  Exec(QStringLiteral(
      "insert into modeloserie (codmodeloserie, modelo, serie, numeroinicionf) values (1, '65', '1', 10)"));
  Exec(
      QStringLiteral("insert into cfop (codcfop, codigo, nomecfop) values (1, 5102, 'Venda de mercadoria')"));
  Exec(QStringLiteral(
      "insert into configuracao (codconfiguracao, pis, cofins, reduziricmsbasepiscofins) values "
      "(1, 1.65, 7.6, false)"));
  Exec(QStringLiteral("insert into aliquotaecf (cti, aliquota, codcfopsaida) values ('TTT', 0, 1), "
                      "('TTT', 7, 1), ('TTT', 12, 1), ('TTT', 18, 1)"));
  Exec(QStringLiteral("insert into grupo (codgrupo, descricao, nomegrupo) values (1, 'Geral', 'Geral')"));
}

void BancoVenda::Produto(int codproduto, const QString& extra)
{
  QString cols =
      QStringLiteral("codproduto, descricao, codgrupo, unidademedida, cst, csosn, cti, aliquotaicms, "
                     "ncm, cstpis, cstcofins");
  QString vals = QStringLiteral("%1, 'Produto %1', 1, 'UN', '000', '102', 'TTT', 18, '22030000', '01', '01'")
                     .arg(codproduto);
  Exec(QStringLiteral("insert into produto (%1) values (%2)").arg(cols, vals));
  if (!extra.isEmpty())
    Exec(QStringLiteral("update produto set %1 where codproduto = %2").arg(extra).arg(codproduto));
}

int BancoVenda::Venda(const QString& colunas, const QString& valores)
{
  const QString cols = QStringLiteral("codmodeloserie, codcfop, numeronf, codcaixa, dataemisao") +
                       (colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas);
  const QString vals = QStringLiteral("1, 1, 10, 1, date '2026-03-02'") +
                       (valores.isEmpty() ? QString() : QStringLiteral(", ") + valores);
  return int(Scalar(QStringLiteral("insert into venda (%1) values (%2) returning codvenda").arg(cols, vals)));
}

int BancoVenda::Item(int codvenda, int codproduto, double quantidade, double unitario, double total,
                     const QString& colunas, const QString& valores)
{
  const QString cols =
      QStringLiteral("codvenda, codproduto, quantidade, valorunitario, valortotal, codcfop") +
      (colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas);
  const QString vals = QStringLiteral("%1, %2, %3, %4, %5, 1")
                           .arg(codvenda)
                           .arg(codproduto)
                           .arg(quantidade, 0, 'f', 4)
                           .arg(unitario, 0, 'f', 4)
                           .arg(total, 0, 'f', 2) +
                       (valores.isEmpty() ? QString() : QStringLiteral(", ") + valores);
  return int(Scalar(
      QStringLiteral("insert into produtovenda (%1) values (%2) returning sequencia").arg(cols, vals)));
}
