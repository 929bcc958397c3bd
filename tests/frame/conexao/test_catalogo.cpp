// The configuration rows and the catalogue of the main data module on the program's schema.
#include "FrameBanco.h"

#include "platform/db/Field.h"

namespace test_catalogo {

namespace {

using bvtest::Executa;

class Catalogo : public ::testing::Test {
protected:
  void SetUp() override
  {
    framebanco::Esquema();
    framebanco::Conecta(dm.ZConnection1);
  }
  // Gives every parameter a value of its declared kind and opens or executes the statement.
  static void Roda(bv::db::Query& q)
  {
    using namespace bv::db;
    q.Close();
    for (int i = 0; i < q.ParamCount(); ++i) {
      Param& p = q.GetParams()[i];
      switch (p.DataType()) {
      case ftInteger: p.SetAsInteger(10); break;
      case ftFloat: p.SetAsFloat(2); break;
      case ftBoolean: p.SetAsBoolean(false); break;
      default: p.SetAsString(QStringLiteral("%")); break;
      }
    }
    if (q.SQLText().trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive))
      q.Open();
    else
      q.ExecSQL();
  }
  // The column's values in row order, or sorted for statements without an order.
  static QStringList Coluna(bv::db::Query& q, const char* campo, bool ordena = false)
  {
    QStringList r;
    for (q.First(); !q.Eof(); q.Next())
      r << q.FieldByName(QString::fromLatin1(campo)).AsString();
    if (ordena) r.sort();
    return r;
  }
  TDM1 dm;
};

TEST_F(Catalogo, EveryStatementRunsOnce)
{
  bv::db::Query* todas[] = {
      &dm.TabConfiguracao,
      &dm.TabConfiguracao2,
      &dm.QConfiguracaoNFCe,
      &dm.QListaFormasPagamento,
      &dm.QVerificaVendaAberta,
      &dm.QListaCaixa,
      &dm.QLocalizaProduto,
      &dm.QListaProduto,
      &dm.QListaProduto1,
      &dm.QLocalizaCodigoBarraConsulta,
      &dm.QLocalizaCodigoConsulta,
      &dm.QFatorBaixaCodBarras,
      &dm.QVerificaQuantidadeMaxima,
      &dm.QLocalizaItemVendaPorCodigoBarra,
      &dm.QProdutosReceita,
      &dm.QListaProdutoAutoAtendimentoMod2,
      &dm.QCliente,
      &dm.QVerificaCliente,
      &dm.QSaldoDisponivelCliente,
      &dm.QValidaSenhaCliente,
      &dm.QVendedor,
      &dm.QAtualizaTrocoVenda,
      &dm.QAtualizaQTDProdutoVenda,
      &dm.QCancelaProdutoVenda,
      &dm.QAtualizaClienteObservacaovenda,
      &dm.QAtualizaPrecoProduto,
      &dm.QAbrirGaveta,
      &dm.QPromoRecibo,
      &dm.QPromoValorVenda,
      &dm.QPromoQtdProdutos,
      &dm.QAplicaPromoCupomVenda,
      &dm.QValidaNumeroCaixa,
      &dm.QMovimentoEmail,
      &dm.QConfiguracaoFormulario,
      &dm.QListaPlanoConta,
      &dm.QAlertaAliquotaInvalida,
      &dm.QAlertaNaoConfiguradoST,
  };
  for (bv::db::Query* q : todas) {
    SCOPED_TRACE(q->SQLText().left(80).toStdString());
    EXPECT_FALSE(q->Active()); // nothing is opened at creation
    EXPECT_NO_THROW(Roda(*q));
  }
  EXPECT_EQ(dm.TabConfiguracao.FieldCount(), 163);
  EXPECT_EQ(dm.TabConfiguracao2.FieldCount(), 109);
  EXPECT_EQ(dm.QConfiguracaoNFCe.FieldCount(), 57);
  EXPECT_TRUE(dm.TabConfiguracao.CachedUpdates());
  EXPECT_TRUE(dm.QCancelaProdutoVenda.CachedUpdates());
  EXPECT_FALSE(dm.QAbrirGaveta.CachedUpdates());
  EXPECT_EQ(dm.QLocalizaProduto.IndexFieldNames(), "descricao");
}

TEST_F(Catalogo, FormsOfPaymentByRank)
{
  Executa(*dm.GetConn(), R"(
    delete from formapagamento;
    insert into formapagamento (codformapagamento, descricao, posicao, nomepagamentonfce, exibirpdv) values
      (1, 'Pix', null, 'Pagamento Instantâneo (PIX)', true),
      (2, 'Dinheiro', null, 'Dinheiro', true),
      (3, 'Cartão', 7, 'Cartão de Crédito', true),
      (4, 'Boleto', null, 'Boleto Bancário', true),
      (5, 'Fiado', null, 'Sem pagamento', true),
      (6, 'Vale', null, null, true),
      (7, 'Oculta', null, 'Outros', false),
      (8, 'Cheque', null, '', true);)");
  Roda(dm.QListaFormasPagamento);
  QStringList formas;
  for (dm.QListaFormasPagamento.First(); !dm.QListaFormasPagamento.Eof(); dm.QListaFormasPagamento.Next())
    formas << dm.QListaFormasPagamento.FieldByName("descricao").AsString() + "=" +
                  dm.QListaFormasPagamento.FieldByName("rank").AsString();
  // Dinheiro 0; the rest numbered by description among the listed forms (Boleto 1, Cartão 7 by its
  // position, Cheque 3, Dinheiro, Pix 5).
  EXPECT_EQ(formas, QStringList({"Dinheiro=0", "Boleto=1", "Cheque=3", "Pix=5", "Cartão=7"}));
}

TEST_F(Catalogo, SalesViewerReportsTheDocumentOfEachModel)
{
  Executa(*dm.GetConn(), R"(
    delete from produtovenda; delete from pgtomovimentoecf; delete from nfce; delete from xmlsat;
    delete from venda; delete from caixa; delete from modeloserie;
    insert into modeloserie (codmodeloserie, modelo, serie) values (1, '65', '1'), (2, '59', '1'), (3, '0', '1');
    insert into caixa (codcaixa, codmodeloserie, numerocaixa) values (5, 1, '005'), (6, 2, '006'), (7, 3, '007');
    insert into venda (codvenda, codmodeloserie, codcaixa, dataemisao) values
      (10, 1, 5, current_date), (11, 2, 6, current_date), (13, 3, 7, current_date);
    insert into venda (codvenda, codmodeloserie, codcaixa, dataemisao, codvendaorigemcontigencia) values
      (12, 1, 5, current_date - 30, 10);
    insert into nfce (codvenda, status, chnfe, nprot, xmotivo) values
      (10, 'Autorizada', '35261211222333000181650010000000771000000771', '135260000000001', 'Autorizado o uso'),
      (13, 'Contingência', '35261211222333000181650010000000781000000781', '', 'Emitida em contingência');
    insert into xmlsat (codvenda, status, chaveacesso, codigoderetorno) values (11, 'Emitido', 'CFe3526', 6000);)");
  auto abre = [&](int modeloserie, int caixa) {
    auto& q = dm.QListaVendas;
    q.Close();
    q.ParamByName("codmodeloserie").SetAsInteger(modeloserie);
    q.ParamByName("codcaixa").SetAsInteger(caixa);
    q.ParamByName("d1").SetAsDate(bv::Date() - 1);
    q.ParamByName("d2").SetAsDate(bv::Date() + 1);
    q.Open();
  };
  abre(1, 5);
  ASSERT_EQ(dm.QListaVendas.RecordCount(), 1);
  EXPECT_EQ(dm.QListaVendas.FieldByName("status").AsString(), "Autorizada");
  EXPECT_EQ(dm.QListaVendas.FieldByName("nprot").AsString(), "135260000000001");
  EXPECT_EQ(dm.QListaVendas.FieldByName("xmotivo").AsString(), "Autorizado o uso");
  EXPECT_EQ(dm.QListaVendas.FieldByName("codvendasubistituta").AsInteger(), 12);
  EXPECT_EQ(dm.QListaVendas.FieldByName("cliente").AsString(), "Não Informado");
  abre(2, 6);
  ASSERT_EQ(dm.QListaVendas.RecordCount(), 1);
  EXPECT_EQ(dm.QListaVendas.FieldByName("status").AsString(), "Emitido");
  EXPECT_EQ(dm.QListaVendas.FieldByName("chnfe").AsString(), "CFe3526");
  EXPECT_EQ(dm.QListaVendas.FieldByName("nprot").AsString(), "6000");
  EXPECT_EQ(dm.QListaVendas.FieldByName("xmotivo").AsString(), "");
  EXPECT_TRUE(dm.QListaVendas.FieldByName("codvendasubistituta").IsNull());
  // Model "0" reads the NFC-e's columns as model "65" does.
  abre(3, 7);
  ASSERT_EQ(dm.QListaVendas.RecordCount(), 1);
  EXPECT_EQ(dm.QListaVendas.FieldByName("status").AsString(), "Contingência");
  EXPECT_EQ(dm.QListaVendas.FieldByName("chnfe").AsString(), "35261211222333000181650010000000781000000781");
  EXPECT_EQ(dm.QListaVendas.FieldByName("xmotivo").AsString(), "Emitida em contingência");
}

TEST_F(Catalogo, ProductListsHonourTheSaleableOnlySetting)
{
  Executa(*dm.GetConn(), R"(
    delete from codigobarra; delete from produtovenda; delete from produto;
    insert into produto (codproduto, descricao, unidademedida, classe, preco) values
      (1, 'Café', 'UN', 'Comercializável', 5), (2, 'Farinha (insumo)', 'KG', 'Matéria-Prima', 3);
    insert into codigobarra (codproduto, codigobarra) values (1, '789100'), (2, '789200');)");
  for (bool somente : {false, true}) {
    SCOPED_TRACE(somente);
    Executa(*dm.GetConn(), somente ? "update configuracao set pdvsomentecomercializavel = true"
                    : "update configuracao set pdvsomentecomercializavel = false");
    const QStringList esperado = somente ? QStringList({"Café"}) : QStringList({"Café", "Farinha (insumo)"});
    auto& l = dm.QLocalizaProduto;
    Roda(l);
    EXPECT_EQ(Coluna(l, "descricao"), esperado);
    Roda(dm.QListaProduto);
    EXPECT_EQ(Coluna(dm.QListaProduto, "descricao", true), esperado);
    auto& l1 = dm.QListaProduto1;
    l1.Close();
    l1.ParamByName("quatrocasas").SetAsBoolean(true);
    for (const char* p :
         {"codigobarra", "descricao", "codalternativoa", "codalternativob", "codalternativoc"})
      l1.ParamByName(p).SetAsString("");
    l1.ParamByName("codproduto").SetAsInteger(0);
    l1.Open();
    EXPECT_EQ(Coluna(l1, "descricao", true), esperado);
  }
  Executa(*dm.GetConn(), "update configuracao set pdvsomentecomercializavel = false");
}

} // namespace

} // namespace test_catalogo
