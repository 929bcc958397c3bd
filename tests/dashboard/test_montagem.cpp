// The movement documents the builders make of a till sale, a delivery and a table order, read from the
// rows of the schema.
#include "BancoDashboard.h"

#include "dashboard/uDashboardPayloads.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestLojaFiscal.h"

namespace test_montagem {

using bvtest::banco::Numero;

using namespace bv::dashboard;
using bvtest::banco::Exec;

const QString kCnpj = QStringLiteral("11222333000181");

class Montagem : public BancoDashboard {
protected:
  void SetUp() override
  {
    BancoDashboard::SetUp();
    for (const char* t : {"pgtomovimentoecf", "produtovenda", "nfce", "venda", "pagamentoparcial", "produtoentrega",
                          "entrega", "bloqueiadelete", "produtopedido", "pedido", "mesa", "produto", "grupo", "formapagamento", "caixa",
                          "modeloserie", "cfop", "emitente", "cidade", "regimetributario", "dispositivos"})
      Exec(QStringLiteral("delete from ") + QString::fromLatin1(t));
    bvtest::GravaLojaFiscal(bvtest::banco::Conexao(), {.RazaoSocial = QStringLiteral("Loja Teste"),
                                                       .NomeFantasia = {},
                                                       .Endereco = false,
                                                       .ConfiguracaoNFCe = false});
    Exec("insert into cfop (codcfop, codigo, nomecfop) values (1, 5102, 'Venda')");
    Exec("insert into grupo (codgrupo, descricao, nomegrupo) values (1, 'Bebidas', 'Bebidas')");
    Exec("insert into produto (codproduto, descricao, codgrupo, unidademedida) values (1, 'Suco', 1, 'UN')");
    Exec("insert into formapagamento (codformapagamento, descricao) values (1, 'Dinheiro')");
    Exec("insert into caixa (codcaixa, numerocaixa) values (1, '3')");
  }
  // A sale with the columns given (SQL list and values).
  static int Venda(const QString& colunas = {}, const QString& valores = {})
  {
    const QString c = QStringLiteral("codmodeloserie, codcfop, numeronf, codcaixa, dataemisao, horaemissao") +
                      (colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas);
    const QString v = QStringLiteral("1, 1, 10, 1, date '2025-03-03', '14:05:09'") +
                      (valores.isEmpty() ? QString() : QStringLiteral(", ") + valores);
    return int(Numero(QStringLiteral("insert into venda (%1) values (%2) returning codvenda").arg(c, v)));
  }
  static void Pagamento(int codvenda, const QString& colunas, const QString& valores)
  {
    Exec(QStringLiteral("insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, %1) values (:v, 1, "
                        "'Dinheiro', %2)")
             .arg(colunas, valores),
         {{"v", codvenda}});
  }
};

TEST_F(Montagem, TheIdempotencyKeyOfASale)
{
  struct Caso {
    const char* nome;
    const char* ajuste; // SQL set clause
    QString chave;
  } casos[] = {
      {"by its uuid, colons replaced", "dashboard_uuid = 'a1:b2'", kCnpj + QStringLiteral(":CAIXA1:PDV:a1-b2")},
      {"by till, opening, shift and daily number", "dashboard_uuid = '', codmovimentoacumulado = 12, sequenciadiaria = 7",
       kCnpj + QStringLiteral(":CAIXA1:PDV:3:20250303140509:12:7")},
      {"without till and opening",
       "dashboard_uuid = '', codcaixa = null, dataemisao = null, horaemissao = '', sequenciadiaria = 7",
       kCnpj + QStringLiteral(":SEM_IMEI:PDV:SEM_CAIXA:SEM_DATA:0:7")},
  };
  for (const Caso& c : casos) {
    const int v = Venda();
    Exec(QStringLiteral("update venda set %1 where codvenda = :v").arg(QString::fromLatin1(c.ajuste)), {{"v", v}});
    auto p = MontaPayloadVendaPdv(v, QStringLiteral("finalizacao "), QStringLiteral("PEDIDO"));
    EXPECT_EQ(p->Movimento->Chave_integracao, c.chave) << c.nome;
    EXPECT_EQ(p->Movimento->Operacao, QStringLiteral("FINALIZACAO")) << c.nome;
  }
}

TEST_F(Montagem, TheStatusOfASaleAndWhatItMarks)
{
  struct Caso {
    const char* nome;
    const char* colunas;
    const char* valores;
    const char* operacao;
    const char* nfce; // status of its NFC-e row; null: none
    const char* status;
    bool cancelado, fechado;
  } casos[] = {
      {"finished order", "", "", "FINALIZACAO", nullptr, "Fechado", false, true},
      {"cancelled order without a status of its own", "", "", "CANCELAMENTO", nullptr, "Cancelado", true, true},
      {"the sale's status wins over the event", "situacao", "'Fechado'", "CANCELAMENTO", nullptr, "Fechado", false, true},
      {"contingency", "vendaemcontigencia", "true", "FINALIZACAO", nullptr, "Contingência", false, true},
      {"the NFC-e row's status, any case", "", "", "FINALIZACAO", "contingência inut.", "Contingência Inut.", true, true},
      {"an unknown status stays as written", "dfe_status", "' Aberto '", "FINALIZACAO", nullptr, "Aberto", false, false},
  };
  for (const Caso& c : casos) {
    const int v = Venda(QString::fromLatin1(c.colunas), QString::fromLatin1(c.valores));
    Exec(QStringLiteral("insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal, codcfop) "
                        "values (:v, 1, 1, 10, 10, 1)"),
         {{"v", v}});
    Pagamento(v, QStringLiteral("valorpago, troco"), QStringLiteral("10, 0"));
    if (c.nfce)
      Exec(QStringLiteral("insert into nfce (codvenda, status) values (:v, :status)"), {{"v", v}, {"status", c.nfce}});
    auto p = MontaPayloadVendaPdv(v, QString::fromLatin1(c.operacao), QStringLiteral("PEDIDO"));
    const TDashboardMovimento& m = *p->Movimento;
    EXPECT_EQ(m.Status_movimento, QString::fromUtf8(c.status)) << c.nome;
    EXPECT_EQ(m.Cancelado.GetValueOrDefault(), c.cancelado) << c.nome;
    EXPECT_EQ(m.Fechado.GetValueOrDefault(), c.fechado) << c.nome;
    EXPECT_EQ(m.Data_cancelamento.HasValue(), c.cancelado) << c.nome;
    if (c.cancelado) EXPECT_EQ(m.Data_cancelamento.Value(), m.Data_fechamento.Value()) << c.nome;
    ASSERT_EQ(p->Itens.Count(), 1) << c.nome;
    EXPECT_EQ(p->Itens[0].Cancelado.GetValueOrDefault(), c.cancelado) << c.nome;
    EXPECT_EQ(p->Itens[0].Situacao, c.cancelado ? QStringLiteral("CANCELADO") : QStringLiteral("ATIVO")) << c.nome;
    EXPECT_EQ(p->Pagamentos[0].Cancelado.GetValueOrDefault(), c.cancelado) << c.nome;
  }
}

TEST_F(Montagem, ASaleMapsItsItemsPaymentsAndExtras)
{
  const int v = Venda(QStringLiteral("valortotalnf, valorfrete, codpedido, informacaocomplementaradicional, nome"),
                      QStringLiteral("25, 10, 40, 'obs', ''"));
  Exec(QStringLiteral("insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal, codcfop, "
                      "unidademedidavenda, statusatualizado) values (:v, 1, 2, 5, 10, 1, 'UN', false), "
                      "(:v, 1, 1, 5, 5, 1, 'UN', true)"),
       {{"v", v}});
  Pagamento(v, QStringLiteral("valorpago, troco, imei, pay_parcelas"), QStringLiteral("20, 3, ' POS9 ', '3x'"));
  Pagamento(v, QStringLiteral("valorpago, troco, cancelado"), QStringLiteral("5, 7, true"));
  Pagamento(v, QStringLiteral("valorpago, troco, canceladopos"), QStringLiteral("5, 11, true"));
  auto p = MontaPayloadVendaPdv(v, QStringLiteral("FINALIZACAO"), QString());
  const TDashboardMovimento& m = *p->Movimento;
  EXPECT_EQ(m.Origem, QStringLiteral("PDV"));
  EXPECT_EQ(m.Tipo, QStringLiteral("PDV"));
  EXPECT_EQ(m.Cnpj_emitente, kCnpj);
  EXPECT_EQ(m.Imei, QStringLiteral("POS9"));
  EXPECT_EQ(m.Cliente, QStringLiteral("Consumidor Final"));
  EXPECT_EQ(m.Troco.GetValueOrDefault(), 3.0);
  EXPECT_EQ(m.Cod_pedido.GetValueOrDefault(), 40);
  EXPECT_EQ(m.Cod_movimento_servidor, QStringLiteral("40"));
  EXPECT_EQ(m.Cod_movimento_local, QString::number(v));
  EXPECT_FALSE(m.Cod_mesa.HasValue());
  EXPECT_EQ(m.Observacoes, QStringLiteral("obs"));
  EXPECT_TRUE(m.Extras.startsWith(QStringLiteral(R"({"tipo_documento_final":"PDV","numero_caixa":"3","ecf":"",)")))
      << m.Extras.toStdString();
  EXPECT_TRUE(m.Extras.contains(QStringLiteral(R"("valor_frete":10.0,)"))) << m.Extras.toStdString();
  EXPECT_TRUE(m.Extras.endsWith(QStringLiteral(R"("nfce_chave":"","nfce_protocolo":""})"))) << m.Extras.toStdString();
  ASSERT_EQ(p->Itens.Count(), 2);
  EXPECT_FALSE(p->Itens[0].Cancelado.GetValueOrDefault());
  EXPECT_TRUE(p->Itens[1].Cancelado.GetValueOrDefault());
  EXPECT_EQ(p->Itens[0].Imei, QStringLiteral("POS9"));
  EXPECT_EQ(p->Itens[0].Grupo, QStringLiteral("Bebidas"));
  ASSERT_EQ(p->Pagamentos.Count(), 3);
  EXPECT_EQ(p->Pagamentos[0].Numero_parcela.GetValueOrDefault(), 3);
  EXPECT_FALSE(p->Pagamentos[1].Numero_parcela.HasValue());
  EXPECT_EQ(p->Pagamentos[0].Descricao_forma_pagamento, QStringLiteral("Dinheiro"));
  EXPECT_EQ(p->Pagamentos[1].Imei, QStringLiteral("POS9"));
  EXPECT_TRUE(p->Pagamentos[2].Cancelado.GetValueOrDefault());
}

// The till number of the payload: the till row's, trimmed; the sale's own when the row has none or is gone.
TEST_F(Montagem, TheTillNumberFallsBackToTheSalesOwn)
{
  const struct {
    const char* caso;
    const char* caixa; // SQL run on the till row before the payload
    const char* numero;
  } casos[] = {
      {"the till row's", "update caixa set numerocaixa = ' 3 '", "3"},
      {"a blank number", "update caixa set numerocaixa = '  '", "007"},
      {"no till row", "delete from caixa", "007"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    Exec("delete from caixa; insert into caixa (codcaixa, numerocaixa) values (1, '3')");
    const int v = Venda(QStringLiteral("ecf"), QStringLiteral("'007'"));
    Exec(QString::fromUtf8(k.caixa));
    auto p = MontaPayloadVendaPdv(v, QStringLiteral("FINALIZACAO"), QString());
    EXPECT_TRUE(p->Movimento->Extras.contains(QStringLiteral(R"("numero_caixa":"%1",)").arg(QString::fromUtf8(k.numero))))
        << p->Movimento->Extras.toStdString();
  }
}

TEST_F(Montagem, MissingSourcesRaiseTheirMessages)
{
  auto falha = [](auto f) {
    try {
      f();
    } catch (const bv::Exception& e) {
      return e.Message();
    }
    return QString();
  };
  EXPECT_EQ(falha([] { MontaPayloadVendaPdv(999999, "FINALIZACAO", "PEDIDO"); }),
            QStringLiteral("Venda PDV nao localizada para dashboard"));
  EXPECT_EQ(falha([] { MontaPayloadEntrega(999999, "FINALIZACAO"); }),
            QStringLiteral("Entrega nao localizada para dashboard"));
  EXPECT_EQ(falha([] { MontaPayloadMesa(5, 999999, "FINALIZACAO"); }),
            QStringLiteral("Pedido da mesa nao localizado para dashboard"));
}

TEST_F(Montagem, ADeliverysKindKeyAndAddOnLines)
{
  Exec("insert into entrega (codentrega, codcaixa, codpedidoapp, tipo, status, ficha, totalprodutos, taxaentrega, "
       "acrescimoentrega) values (55, 1, 0, 'entrega', 'Aberta', false, 10, 4, 1)");
  Exec("insert into produtoentrega (sequencia, codentrega, codproduto, quantidade, valortotal, valorunitario, "
       "sequenciaacrescimo, cancelado) values (1, 55, 1, 1, 10, 10, 0, false), (2, 55, 1, 1, 2.5, 2.5, 1, false), "
       "(3, 55, 1, 1, 1.5, 1.5, 1, true)");
  auto p = MontaPayloadEntrega(55, QStringLiteral("FINALIZACAO"));
  const TDashboardMovimento& m = *p->Movimento;
  EXPECT_EQ(m.Chave_integracao, kCnpj + QStringLiteral(":CAIXA1:ENTREGA:0:55"));
  EXPECT_EQ(m.Origem, QStringLiteral("ENTREGA"));
  ASSERT_TRUE(m.Cod_movimento_app.HasValue());
  EXPECT_EQ(m.Cod_movimento_app.Value(), 0);
  EXPECT_EQ(m.Status_movimento, QStringLiteral("ABERTA"));
  EXPECT_EQ(m.Acrescimo.GetValueOrDefault(), 5.0);
  ASSERT_EQ(p->Itens.Count(), 1);
  EXPECT_EQ(p->Itens[0].Acrescimo.GetValueOrDefault(), 2.5);

  Exec("update entrega set ficha = true, status = 'Aberta' where codentrega = 55");
  auto f = MontaPayloadEntrega(55, QStringLiteral("FINALIZACAO"));
  EXPECT_EQ(f->Movimento->Origem, QStringLiteral("FICHA"));
  EXPECT_EQ(f->Movimento->Tipo, QStringLiteral("FICHA"));
  EXPECT_EQ(f->Movimento->Status_movimento, QStringLiteral("FECHADA"));
  EXPECT_TRUE(f->Movimento->Fechado.GetValueOrDefault());
}

TEST_F(Montagem, ATableOrdersDocument)
{
  // Without a partial payment the till is the station's (no data module here: the app till setting).
  Exec("delete from configuracao2");
  Exec("insert into configuracao2 (codconfiguracao, app_codcaixa) values (1, 1)");
  Exec("insert into pedido (codpedido, codmesa, cancelado, fechado, localizacao, motivocancelamentopedido, acrescimo) "
       "values (70, 0, true, false, 'Varanda', '', 1)");
  Exec("insert into produtopedido (sequencia, codpedido, codproduto, quantidade, valortotal, valorunitario, situacao, "
       "sequenciaacrescimo, acrescimo, datahorainsercao) values "
       "(1, 70, 1, 1, 10, 10, 'Válido', 0, 0.5, timestamp '2025-03-03 14:05:00'), "
       "(2, 70, 1, 1, 3, 3, 'Cancelado', 0, 0, timestamp '2025-03-03 14:06:00'), "
       "(3, 70, 1, 1, 2.5, 2.5, 'Válido', 1, 0, timestamp '2025-03-03 14:07:00')");
  auto p = MontaPayloadMesa(8, 70, QStringLiteral("CANCELAMENTO"));
  const TDashboardMovimento& m = *p->Movimento;
  EXPECT_EQ(m.Origem, QStringLiteral("MESA"));
  EXPECT_EQ(m.Chave_integracao, kCnpj + QStringLiteral(":CAIXA1:MESA:70"));
  EXPECT_EQ(m.Status_movimento, QStringLiteral("CANCELADA"));
  EXPECT_EQ(m.Observacoes, QStringLiteral("Varanda"));
  EXPECT_FALSE(m.Cod_movimento_acumulado.HasValue());
  EXPECT_EQ(m.Cod_mesa.GetValueOrDefault(), 8);
  EXPECT_TRUE(m.Extras.startsWith(QStringLiteral(R"({"codmesa":8,"nome_mesa":"8",)"))) << m.Extras.toStdString();
  ASSERT_EQ(p->Itens.Count(), 2);
  EXPECT_FALSE(p->Itens[0].Cancelado.GetValueOrDefault());
  EXPECT_EQ(p->Itens[0].Acrescimo.GetValueOrDefault(), 3.0);
  EXPECT_TRUE(p->Itens[0].Extras.endsWith(QStringLiteral(R"("datahorainsercao":"03/03/2025 14:05"})")))
      << p->Itens[0].Extras.toStdString();
  EXPECT_TRUE(p->Itens[1].Cancelado.GetValueOrDefault());
}

TEST(MontagemRegras, SharedRoutines)
{
  EXPECT_EQ(NormalizaTexto(QStringLiteral("  finalização ")), QStringLiteral("FINALIZAçãO"));
  const std::pair<const char*, int> numeros[] = {{"3x", 3}, {"em 12 vezes", 12}, {"", 0}, {"x", 0}, {"99999999999", 0}};
  for (auto [t, n] : numeros) EXPECT_EQ(PrimeiroNumero(QString::fromLatin1(t)), n) << t;
  EXPECT_EQ(ParteChaveIntegracao(QStringLiteral(" a:b "), QStringLiteral("X")), QStringLiteral("a-b"));
  EXPECT_EQ(ParteChaveIntegracao(QStringLiteral("  "), QStringLiteral("X")), QStringLiteral("X"));
  EXPECT_EQ(InteiroParaTexto(0), QStringLiteral("0"));
  EXPECT_FALSE(InteiroOuNulo(0).HasValue());
  EXPECT_EQ(ImeiDoCaixa(0), QStringLiteral("SEM_IMEI"));
  const double d = bv::EncodeDate(2025, 3, 3).Val;
  EXPECT_EQ(CombinaDataHora(d, QStringLiteral("14:05")), d + bv::EncodeTime(14, 5, 0).Val);
  EXPECT_EQ(CombinaDataHora(d, QStringLiteral("xx")), d);
  EXPECT_EQ(CombinaDataHora(0, QStringLiteral("14:05")), 0);
  EXPECT_TRUE(StatusDfeFechado(QStringLiteral("transmitida")));
  EXPECT_FALSE(StatusDfeCancelado(QStringLiteral("Transmitida")));
  EXPECT_TRUE(StatusDfeCancelado(QStringLiteral("inutilizada")));
  const QString iso = DataIsoComFuso(d + bv::EncodeTime(14, 5, 9, 250).Val);
  EXPECT_TRUE(iso.startsWith(QStringLiteral("2025-03-03T14:05:09.250"))) << iso.toStdString();
  EXPECT_TRUE(iso.endsWith('Z') || iso.size() == 29) << iso.toStdString();
}

} // namespace test_montagem
