// The NFC-e of a sale of the demo shop, loaded as the run command loads it into a database of its own: the
// goods under tax substitution (the mineral water and the soft drink) go with their CSOSN, CFOP and CEST,
// and the document is valid against the national schema package.
#include "entities/sale/bvGanchosVenda.h"
#include "fiscal/nfce/bvNFe.h"
#include "maintenance/tool/bvLojaDemo.h"
#include "persistence/bvConexao.h"
#include "support/bvTestConnection.h"
#include "support/bvTestLigacao.h"
#include "support/bvTestNFCe.h"
#include "support/bvTestSchema.h"
#include "tef/RegistroTef.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace test_lojademo {

namespace {

// A database of the program's schema for this test alone, dropped at its end.
class BancoProprio {
public:
  BancoProprio()
  {
    info = bvtest::PgSchema();
    info.database = QStringLiteral("t_nfce_demo_%1").arg(QCoreApplication::applicationPid());
    Administra(QStringLiteral("drop database if exists %1 with (force)").arg(info.database));
    Administra(QStringLiteral("create database %1 template %2").arg(info.database, bvtest::SchemaTemplateName()));
    conn = bvtest::OpenConnection(info);
  }
  ~BancoProprio()
  {
    conn.reset();
    Administra(QStringLiteral("drop database if exists %1 with (force)").arg(info.database));
  }
  bvtest::DbInfo info;
  std::unique_ptr<bv::db::Connection> conn;

private:
  static void Administra(const QString& sql)
  {
    bv::db::Connection adm;
    bvtest::SetCoordinates(adm, bvtest::PgSchema());
    adm.Connect();
    adm.ExecSQL(sql);
  }
};

// The records' default connection while it lives.
struct ConexaoPadrao {
  explicit ConexaoPadrao(bv::db::Connection* c) : antes(bv::ConexaoPadrao()) { bv::SetConexaoPadrao(c); }
  ~ConexaoPadrao() { bv::SetConexaoPadrao(antes); }
  bv::db::Connection* antes;
};

// The item of the document of the product with this code.
QString Item(const QString& xml, int64_t codproduto)
{
  for (const QString& det : xml.split(QStringLiteral("<det ")))
    if (det.contains(QStringLiteral("<cProd>%1</cProd>").arg(codproduto))) return det;
  return {};
}

} // namespace

TEST(NFCeLojaDemo, TheGoodsUnderTaxSubstitutionGoWithTheirCodesInAValidDocument)
{
  bvtest::LigaRegistros();
  bv::RegistraEntidadesTef();
  bv::venda::ganchos::VersaoApp = [] { return QStringLiteral("TaliscopePDV : 9.9"); };
  BancoProprio banco;
  bv::db::Connection& c = *banco.conn;
  bv::maint::CarregaLojaDemo(c, QStringLiteral("senha-demo-1"));
  ConexaoPadrao padrao(&c);
  // The coffee first: in homologation the first item's description is the environment's notice.
  const int64_t v = bvtest::Scalar(
      c, "insert into venda (codmodeloserie, codcfop, numeronf, codcaixa, dataemisao, datasaida, horasaida) select "
         "cx.codmodeloserie, (select codcfop from cfop where codigo = 5102 order by codcfop limit 1), 1, cx.codcaixa, "
         "current_date, current_date, '10:15' from caixa cx where cx.numerocaixa = '001' returning codvenda");
  for (const char* descricao : {"Café Torrado 500g", "Água Mineral 500ml", "Refrigerante Lata"})
    bvtest::Executa(c,
                    "insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal, codcfop, "
                    "ncmvenda, unidademedidavenda) select :v, p.codproduto, 1, p.preco, p.preco, p.codcfop, p.ncm, "
                    "p.unidademedida from produto p where p.descricao = :d",
                    {{"v", v}, {"d", QString::fromUtf8(descricao)}});
  bvtest::Executa(c,
                  "insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco) select "
                  ":v, f.codformapagamento, f.descricao, (select sum(valortotal) from produtovenda where codvenda = :v), "
                  "0 from formapagamento f where f.descricao = 'Dinheiro'",
                  {{"v", v}});
  TbvNFe nfe(&c, false);
  nfe.GerarNFCe(int32_t(v), false);
  const QString xml = QString::fromUtf8(bvtest::NFCeValidada(nfe.NFe()));
  const struct {
    const char* descricao;
    const char* ncm;
    const char* cfop;
    const char* cest;
  } itens[] = {{"Água Mineral 500ml", "22011000", "5405", "0300500"},
               {"Refrigerante Lata", "22021000", "5405", "0301100"}};
  for (const auto& i : itens) {
    SCOPED_TRACE(i.descricao);
    const QString det = Item(xml, bvtest::Scalar(c, "select codproduto from produto where descricao = :d",
                                                 {{"d", QString::fromUtf8(i.descricao)}}));
    ASSERT_FALSE(det.isEmpty()) << xml.toStdString();
    for (const QString& campo : {QStringLiteral("<NCM>%1</NCM>").arg(QLatin1String(i.ncm)),
                                 QStringLiteral("<CFOP>%1</CFOP>").arg(QLatin1String(i.cfop)),
                                 QStringLiteral("<CEST>%1</CEST>").arg(QLatin1String(i.cest)),
                                 QStringLiteral("<CSOSN>500</CSOSN>")})
      EXPECT_TRUE(det.contains(campo)) << campo.toStdString() << "\n" << det.toStdString();
  }
}

} // namespace test_lojademo
