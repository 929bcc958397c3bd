// The movement documents the builders make of a till sale, a delivery and a table order, read from the
// rows of the schema.
#include "BancoDashboard.h"

#include "dashboard/uDashboardPayloads.h"
#include "frame/uDM1.h"
#include "persistence/bvConexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestLojaFiscal.h"

#include <ctime>
#include <utility>

namespace test_montagem {

using bvtest::banco::Numero;

using namespace bv::dashboard;
using bvtest::banco::Exec;

// The emitter's document as the tests expect it in Cnpj_emitente and at the head of every
// integration key compared here. SetUp does not pass it to GravaLojaFiscal, so it has to equal the
// document that helper stores in emitente. If the helper's value changes, this one must follow, or
// the key comparisons fail.
const QString kCnpj = QStringLiteral("11222333000181");

// Fixture for the builder tests: SetUp brings the tables to a small known state, Venda and
// Pagamento add rows to it, and a test then calls a builder and compares the payload with the
// values it stored. Tables such as cliente, vendedor, funcionario, movimentoacumulado and
// configuracao2 are not emptied here, so a test that depends on their content deletes or
// overwrites its own rows first.
class Montagem : public BancoDashboard {
protected:
  // After the base's set-up come the deletes, then the shop, then the rows with code 1. The shop
  // has to be written after the deletes, because emitente, cidade and modeloserie are among the
  // tables emptied.
  void SetUp() override
  {
    BancoDashboard::SetUp();
    // Dependent tables come before the ones they refer to: a sale's payments, lines and NFC-e
    // before venda, produto before grupo. A foreign key between them then finds no row still
    // pointing at the one being deleted. A table added to this list belongs ahead of those its
    // rows refer to. The names go into the SQL text because a table name cannot be a bound
    // parameter.
    for (const char* t : {"pgtomovimentoecf", "produtovenda", "nfce", "venda", "pagamentoparcial", "produtoentrega",
                          "entrega", "bloqueiadelete", "produtopedido", "pedido", "mesa", "produto", "grupo", "formapagamento", "caixa",
                          "modeloserie", "cfop", "emitente", "cidade", "regimetributario", "dispositivos"})
      Exec(QStringLiteral("delete from ") + QString::fromLatin1(t));
    // The customer of the deliveries.
    Exec("insert into cliente (codcliente, razaosocialnome) values (2, 'Cliente da Entrega') "
         "on conflict (codcliente) do nothing");
    // Venda names codmodeloserie 1, and no statement of this fixture inserts that row after
    // emptying modeloserie, so it has to come from this helper. The address and the NFC-e
    // configuration are switched off.
    bvtest::GravaLojaFiscal(bvtest::banco::Conexao(), {.RazaoSocial = QStringLiteral("Loja Teste"),
                                                       .NomeFantasia = {},
                                                       .Endereco = false,
                                                       .ConfiguracaoNFCe = false});
    // The rows from here down all take code 1, the code that the sales, lines and payments of the
    // tests refer to. Their texts are expected values further on: group "Bebidas", product "Suco",
    // payment form "Dinheiro" and till number "3". Changing one here means changing the assertions
    // that spell it out.
    Exec("insert into cfop (codcfop, codigo, nomecfop) values (1, 5102, 'Venda')");
    Exec("insert into grupo (codgrupo, descricao, nomegrupo) values (1, 'Bebidas', 'Bebidas')");
    Exec("insert into produto (codproduto, descricao, codgrupo, unidademedida) values (1, 'Suco', 1, 'UN')");
    Exec("insert into formapagamento (codformapagamento, descricao) values (1, 'Dinheiro')");
    Exec("insert into caixa (codcaixa, numerocaixa) values (1, '3')");
  }
  // A sale with the columns given (SQL list and values).
  static int Venda(const QString& colunas = {}, const QString& valores = {})
  {
    // The extra columns are appended to six fixed ones, and valores must hold as many values in
    // the same order. Venda("ecf", "'007'") ends its column list in "horaemissao, ecf" and its
    // values in "'14:05:09', '007'". One of the six cannot be passed again, since an insert may
    // name a column just once; a test that needs another till or date updates the sale afterwards.
    const QString c = QStringLiteral("codmodeloserie, codcfop, numeronf, codcaixa, dataemisao, horaemissao") +
                      (colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas);
    // The issue date and hour become the sale's opening. They reappear as 20250303140509 in the
    // integration key and as 2025-03-03 14:05:09 wherever the closing falls back to the opening.
    const QString v = QStringLiteral("1, 1, 10, 1, date '2025-03-03', '14:05:09'") +
                      (valores.isEmpty() ? QString() : QStringLiteral(", ") + valores);
    // The database numbers the sale, and "returning codvenda" hands the number back in the same
    // statement, so tests never assume a code. The two-argument arg fills both places in one pass,
    // so a percent sign inside the given values is not taken for a placeholder.
    return int(Numero(QStringLiteral("insert into venda (%1) values (%2) returning codvenda").arg(c, v)));
  }
  // Adds one payment of form 1 with the text 'Dinheiro' to a sale. The text is fixed, so a test
  // that needs a blank or different one inserts its own row or updates this one afterwards.
  static void Pagamento(int codvenda, const QString& colunas, const QString& valores)
  {
    // The sale's code is bound, while the columns and values are pasted in as SQL, so callers
    // write the quotes of text values themselves. The list cannot be empty, because a comma
    // already stands before it; callers give at least valorpago and troco.
    Exec(QStringLiteral("insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, %1) values (:v, 1, "
                        "'Dinheiro', %2)")
             .arg(colunas, valores),
         {{"v", codvenda}});
  }
};

// Checks which parts make up a sale's integration key. It opens with the emitter's document, the
// device and PDV. After that comes the sale's uuid, or, when that is empty, the till number, the
// opening as fourteen digits, the shift and the daily number.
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
      {"opened at its departure without an issue date",
       "dashboard_uuid = '', dataemisao = null, datasaida = date '2025-03-05', horasaida = ' 8:30 ', "
       "codmovimentoacumulado = 12, sequenciadiaria = 7",
       kCnpj + QStringLiteral(":CAIXA1:PDV:3:20250305083000:12:7")},
      {"without till and opening",
       "dashboard_uuid = '', codcaixa = null, dataemisao = null, horaemissao = '', sequenciadiaria = 7",
       kCnpj + QStringLiteral(":SEM_IMEI:PDV:SEM_CAIXA:SEM_DATA:0:7")},
  };
  for (const Caso& c : casos) {
    const int v = Venda();
    // An update rather than arguments to Venda, because the cases change columns that Venda
    // already fills, such as dataemisao and codcaixa. Three of them empty dashboard_uuid so that
    // the key has to be put together from the other parts.
    Exec(QStringLiteral("update venda set %1 where codvenda = :v").arg(QString::fromLatin1(c.ajuste)), {{"v", v}});
    // The clock is read just before and just after the build. A date that the builder takes from
    // the current time must lie between the two readings, which checks it without knowing the
    // exact moment.
    const double antes = bv::Now().Val;
    // The operation is passed in lower case with a blank at its end; the check at the end of the
    // loop expects it trimmed and in capitals.
    auto p = MontaPayloadVendaPdv(v, QStringLiteral("finalizacao "), QStringLiteral("PEDIDO"));
    const double depois = bv::Now().Val;
    EXPECT_EQ(p->Movimento->Chave_integracao, c.chave) << c.nome;
    // This applies to the case whose key holds SEM_DATA, since it has neither an issue date nor a
    // departure date. The closing is asserted to exist before it is read, so that a missing value
    // fails with the case's name.
    if (!p->Movimento->Data_abertura.HasValue()) {
      // Neither an NFC-e nor an opening: the sale closed when its document was built.
      ASSERT_TRUE(p->Movimento->Data_fechamento.HasValue()) << c.nome;
      EXPECT_GE(p->Movimento->Data_fechamento.Value().Val, antes) << c.nome;
      EXPECT_LE(p->Movimento->Data_fechamento.Value().Val, depois) << c.nome;
    }
    EXPECT_EQ(p->Movimento->Operacao, QStringLiteral("FINALIZACAO")) << c.nome;
  }
}

// Checks where a sale's status comes from and what follows from it. By the expected values, a
// non-blank status on the NFC-e row comes first, then the sale's dfe_status, then its situacao;
// when all are missing, the operation and the contingency flag decide. The cancelled and closed
// flags follow the resulting status, not the operation: with situacao 'Fechado', a CANCELAMENTO
// event still gives an order that is not cancelled.
TEST_F(Montagem, TheStatusOfASaleAndWhatItMarks)
{
  struct Caso {
    const char* nome;
    const char* colunas;
    const char* valores;
    const char* operacao;
    const char* nfce; // status of its NFC-e row; null: none
    const char* status;
    // In these cases a cancelled sale is also a closed one. The single row that is neither is the
    // one with the status " Aberto ", which is not among the known statuses.
    bool cancelado, fechado;
    const char* depois = nullptr; // set on the sale after its NFC-e row (whose trigger mirrors its status there)
  } casos[] = {
      {"finished order", "", "", "FINALIZACAO", nullptr, "Fechado", false, true},
      {"cancelled order without a status of its own", "", "", "CANCELAMENTO", nullptr, "Cancelado", true, true},
      {"the sale's status wins over the event", "situacao", "'Fechado'", "CANCELAMENTO", nullptr, "Fechado", false, true},
      {"contingency", "vendaemcontigencia", "true", "FINALIZACAO", nullptr, "Contingência", false, true},
      {"a cancelled contingency order, the event in other letters", "vendaemcontigencia", "true", " cancelamento ",
       nullptr, "Cancelado", true, true},
      {"the NFC-e row's status, any case", "", "", "FINALIZACAO", "contingência inut.", "Contingência Inut.", true, true},
      {"an unknown status stays as written", "dfe_status", "' Aberto '", "FINALIZACAO", nullptr, "Aberto", false, false},
      {"the NFC-e row's status before the sale's", "dfe_status, situacao", "'Cancelada', 'Cancelado'", "FINALIZACAO",
       "Transmitida", "Transmitida", false, true},
      {"a blank NFC-e status gives way to the sale's", "", "", "FINALIZACAO", "  ", "Cancelada", true, true,
       "dfe_status = 'Cancelada'"},
      {"the sale's document status before its situation", "dfe_status, situacao", "' Transmitida ', 'Cancelado'",
       "CANCELAMENTO", nullptr, "Transmitida", false, true},
  };
  for (const Caso& c : casos) {
    const int v = Venda(QString::fromLatin1(c.colunas), QString::fromLatin1(c.valores));
    // The line and the payment carry no cancellation of their own, so any cancelled flag found on
    // them below can only have come down from the movement.
    Exec(QStringLiteral("insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal, codcfop) "
                        "values (:v, 1, 1, 10, 10, 1)"),
         {{"v", v}});
    Pagamento(v, QStringLiteral("valorpago, troco"), QStringLiteral("10, 0"));
    // A null means no NFC-e row at all, while the case with two blanks does insert one. That keeps
    // "no row" and "a row whose status is blank" apart, and both must give way to the sale's own
    // columns.
    if (c.nfce)
      Exec(QStringLiteral("insert into nfce (codvenda, status) values (:v, :status)"), {{"v", v}, {"status", c.nfce}});
    // This has to run after the NFC-e insert: a dfe_status set earlier would be replaced by the
    // blank status that the trigger copies to the sale, and the case would no longer show the
    // fallback.
    if (c.depois)
      Exec(QStringLiteral("update venda set %1 where codvenda = :v").arg(QString::fromLatin1(c.depois)), {{"v", v}});
    auto p = MontaPayloadVendaPdv(v, QString::fromLatin1(c.operacao), QStringLiteral("PEDIDO"));
    const TDashboardMovimento& m = *p->Movimento;
    EXPECT_EQ(m.Status_movimento, QString::fromUtf8(c.status)) << c.nome;
    EXPECT_EQ(m.Cancelado.GetValueOrDefault(), c.cancelado) << c.nome;
    EXPECT_EQ(m.Fechado.GetValueOrDefault(), c.fechado) << c.nome;
    // A cancellation date has to be there exactly when the sale is cancelled. The comparison with
    // the closing date is made for cancelled rows alone, because the others have no value to read.
    EXPECT_EQ(m.Data_cancelamento.HasValue(), c.cancelado) << c.nome;
    if (c.cancelado) EXPECT_EQ(m.Data_cancelamento.Value(), m.Data_fechamento.Value()) << c.nome;
    ASSERT_EQ(p->Itens.Count(), 1) << c.nome;
    EXPECT_EQ(p->Itens[0].Cancelado.GetValueOrDefault(), c.cancelado) << c.nome;
    // The item's situation is a word derived from the same flag: CANCELADO when the movement is
    // cancelled, ATIVO otherwise, even for the status that is neither closed nor cancelled.
    EXPECT_EQ(p->Itens[0].Situacao, c.cancelado ? QStringLiteral("CANCELADO") : QStringLiteral("ATIVO")) << c.nome;
    EXPECT_EQ(p->Pagamentos[0].Cancelado.GetValueOrDefault(), c.cancelado) << c.nome;
  }
}

// A sale cancelled on its NFC-e is cancelled when it closed, at the receipt, not at its opening; the values a
// sale gives as they stand are set also when they are zero or false.
TEST_F(Montagem, ACancellationTakesTheClosingTimeAndZerosOfASaleAreKept)
{
  // Venda opens the sale on 3 March at 14:05:09 and the receipt below is dated 4 March at 10:00,
  // so the asserted date shows which of the two the cancellation took.
  const int cancelada = Venda();
  Exec("insert into nfce (codvenda, status, dhrecibo) values (:v, 'Cancelada', '2025-03-04 10:00:00')",
       {{"v", cancelada}});
  auto c = MontaPayloadVendaPdv(cancelada, QStringLiteral("CANCELAMENTO"), QStringLiteral("PEDIDO"));
  ASSERT_TRUE(c->Movimento->Data_cancelamento.HasValue());
  EXPECT_EQ(bv::ToQDateTime(c->Movimento->Data_cancelamento.Value()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
            QStringLiteral("2025-03-04 10:00:00"));

  // The second sale has no discount, surcharge or freight set by the test, and its line and
  // payment give false and zero outright. The movement is expected to carry 0 and false for these,
  // not an empty value.
  const int v = Venda();
  Exec(QStringLiteral("insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal, codcfop, "
                      "statusatualizado) values (:v, 1, 1, 10, 10, 1, false)"),
       {{"v", v}});
  Pagamento(v, QStringLiteral("valorpago, troco, tef"), QStringLiteral("10, 0, false"));
  auto p = MontaPayloadVendaPdv(v, QStringLiteral("FINALIZACAO"), QStringLiteral("PEDIDO"));
  ASSERT_EQ(p->Itens.Count(), 1);
  ASSERT_EQ(p->Pagamentos.Count(), 1);
  const TDashboardMovimento& m = *p->Movimento;
  const TDashboardMovimentoItem& i = p->Itens[0];
  const TDashboardMovimentoPgto& g = p->Pagamentos[0];
  // The members are reached through pointers, so one loop can test them and name the one that
  // fails. HasValue is asserted first because GetValueOrDefault would return 0 for an empty value
  // too and hide the difference this test is about. The pointers lead into p, which has to stay
  // alive until both loops are done.
  const std::pair<const char*, const bv::Nullable<double>*> zeros[] = {
      {"taxa_entrega", &m.Taxa_entrega}, {"acrescimo", &m.Acrescimo},     {"desconto", &m.Desconto},
      {"troco", &m.Troco},               {"item desconto", &i.Desconto}, {"item acrescimo", &i.Acrescimo},
      {"payment troco", &g.Troco}};
  for (const auto& [nome, valor] : zeros) {
    ASSERT_TRUE(valor->HasValue()) << nome;
    EXPECT_EQ(valor->Value(), 0.0) << nome;
  }
  // The same check for the flags: false must be a stored value, since an empty one would also read
  // as false through GetValueOrDefault.
  const std::pair<const char*, const bv::Nullable<bool>*> falsos[] = {
      {"cancelado", &m.Cancelado}, {"item cancelado", &i.Cancelado}, {"payment cancelado", &g.Cancelado},
      {"payment tef", &g.Tef}};
  for (const auto& [nome, valor] : falsos) {
    ASSERT_TRUE(valor->HasValue()) << nome;
    EXPECT_FALSE(valor->Value()) << nome;
  }
}

// Maps one sale with two lines and three payments. The payments differ in cancellation, device and
// instalments, so the checks show what the movement takes from them and what a payment takes back
// from the movement.
TEST_F(Montagem, ASaleMapsItsItemsPaymentsAndExtras)
{
  // The typed name is empty and no customer is set, which leads to the stock text "Consumidor
  // Final". Order 40 is expected twice, as a number in Cod_pedido and as text in
  // Cod_movimento_servidor.
  const int v = Venda(QStringLiteral("valortotalnf, valorfrete, codpedido, informacaocomplementaradicional, nome"),
                      QStringLiteral("25, 10, 40, 'obs', ''"));
  // The two lines differ in statusatualizado. The one with true is expected as a cancelled item
  // and the one with false as an active one, although the sale itself stands.
  Exec(QStringLiteral("insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal, codcfop, "
                      "unidademedidavenda, statusatualizado) values (:v, 1, 2, 5, 10, 1, 'UN', false), "
                      "(:v, 1, 1, 5, 5, 1, 'UN', true)"),
       {{"v", v}});
  // The change amounts 3, 7 and 11 are chosen so that each combination has a sum of its own. The
  // expected total of 3 therefore shows that the payment with cancelado and the one with
  // canceladopos were both left out; with them it would be 21.
  Pagamento(v, QStringLiteral("valorpago, troco, imei, pay_parcelas"), QStringLiteral("20, 3, ' POS9 ', '3x'"));
  Pagamento(v, QStringLiteral("valorpago, troco, cancelado"), QStringLiteral("5, 7, true"));
  Pagamento(v, QStringLiteral("valorpago, troco, canceladopos, imei"), QStringLiteral("5, 11, true, ' POS2 '"));
  // An empty document type is expected as PDV, both in Tipo and in the tipo_documento_final of the
  // extras.
  auto p = MontaPayloadVendaPdv(v, QStringLiteral("FINALIZACAO"), QString());
  const TDashboardMovimento& m = *p->Movimento;
  EXPECT_EQ(m.Origem, QStringLiteral("PDV"));
  EXPECT_EQ(m.Tipo, QStringLiteral("PDV"));
  EXPECT_EQ(m.Cnpj_emitente, kCnpj);
  // The first payment holds ' POS9 ' and the third ' POS2 '. The movement takes the first and
  // drops its blanks; the second payment, which has no device, then gets the movement's.
  EXPECT_EQ(m.Imei, QStringLiteral("POS9"));
  EXPECT_EQ(m.Cliente, QStringLiteral("Consumidor Final"));
  EXPECT_EQ(m.Troco.GetValueOrDefault(), 3.0);
  EXPECT_EQ(m.Cod_pedido.GetValueOrDefault(), 40);
  EXPECT_EQ(m.Cod_movimento_servidor, QStringLiteral("40"));
  EXPECT_EQ(m.Cod_movimento_local, QString::number(v));
  EXPECT_FALSE(m.Cod_mesa.HasValue());
  EXPECT_EQ(m.Observacoes, QStringLiteral("obs"));
  // The extras are compared as text, so the order of the keys and the spelling of the values
  // count, not just the content. This and the next two checks pin the start, one amount and the
  // end.
  EXPECT_TRUE(m.Extras.startsWith(QStringLiteral(R"({"tipo_documento_final":"PDV","numero_caixa":"3","ecf":"",)")))
      << m.Extras.toStdString();
  // Amounts are written with a decimal place even when whole: a freight of 10 becomes 10.0.
  EXPECT_TRUE(m.Extras.contains(QStringLiteral(R"("valor_frete":10.0,)"))) << m.Extras.toStdString();
  EXPECT_TRUE(m.Extras.endsWith(QStringLiteral(R"("nfce_chave":"","nfce_protocolo":""})"))) << m.Extras.toStdString();
  ASSERT_EQ(p->Itens.Count(), 2);
  EXPECT_FALSE(p->Itens[0].Cancelado.GetValueOrDefault());
  EXPECT_TRUE(p->Itens[1].Cancelado.GetValueOrDefault());
  EXPECT_EQ(p->Itens[0].Imei, QStringLiteral("POS9"));
  EXPECT_EQ(p->Itens[0].Grupo, QStringLiteral("Bebidas"));
  ASSERT_EQ(p->Pagamentos.Count(), 3);
  // The number is read out of the instalment text, '3x' giving 3. A payment without such a text
  // has no instalment number at all, which the next check tells apart from 0.
  EXPECT_EQ(p->Pagamentos[0].Numero_parcela.GetValueOrDefault(), 3);
  EXPECT_FALSE(p->Pagamentos[1].Numero_parcela.HasValue());
  EXPECT_EQ(p->Pagamentos[0].Descricao_forma_pagamento, QStringLiteral("Dinheiro"));
  EXPECT_EQ(p->Pagamentos[1].Imei, QStringLiteral("POS9"));
  EXPECT_EQ(p->Pagamentos[2].Imei, QStringLiteral("POS2")) << "a row's own device before the movement's";
  // Cancelled by its own flag or on the card terminal; the movement itself is not cancelled.
  EXPECT_FALSE(p->Pagamentos[0].Cancelado.GetValueOrDefault());
  EXPECT_TRUE(p->Pagamentos[1].Cancelado.GetValueOrDefault());
  EXPECT_TRUE(p->Pagamentos[2].Cancelado.GetValueOrDefault());

  // The items come in the order of their lines' sequencia, not in the order the rows were stored.
  const int w = Venda();
  // The line stored first has the higher sequencia and a quantity of 2, the other the lower and a
  // quantity of 1. Stored order and expected order are opposites, so reading the rows without
  // sorting would fail.
  Exec(QStringLiteral("insert into produtovenda (codvenda, codproduto, sequencia, quantidade, valorunitario, valortotal, "
                      "codcfop) values (:v, 1, 900002, 2, 5, 10, 1), (:v, 1, 900001, 1, 5, 5, 1)"),
       {{"v", w}});
  auto q = MontaPayloadVendaPdv(w, QStringLiteral("FINALIZACAO"), QString());
  ASSERT_EQ(q->Itens.Count(), 2);
  EXPECT_EQ(std::pair(q->Itens[0].Sequencia.GetValueOrDefault(), q->Itens[1].Sequencia.GetValueOrDefault()),
            std::pair(900001, 900002));
  EXPECT_EQ(std::pair(q->Itens[0].Quantidade.GetValueOrDefault(), q->Itens[1].Quantidade.GetValueOrDefault()),
            std::pair(1.0, 2.0));
}

// Who made the sale (its operator, the operator of its shift, else its seller), whom it was for, when it
// closed (the NFC-e's receipt, else its contingency time, else the opening) and what a payment row lacks taken
// from elsewhere (the form's NFC-e name, the terminal's or the plain NSU and operation, the movement's operator).
TEST_F(Montagem, OperatorCustomerClosingAndPaymentFallbacksOfASale)
{
  // SetUp leaves these tables as they are, so rows with the codes used here may already exist. The
  // shifts go first because they refer to the employees.
  Exec("delete from movimentoacumulado; delete from funcionario where codfuncionario in (0, 5, 6); "
       "delete from vendedor where codvendedor = 7; delete from cliente where codcliente = 1");
  // The operator's name is stored with blanks around it: the movement carries it trimmed.
  Exec("insert into funcionario (codfuncionario, usuario, senha, nome, administrador, inativo) values "
       "(5, 'ana', 'x', ' Ana ', false, false), (6, 'beto', 'x', 'Beto', false, false), "
       "(0, 'sistema', 'x', 'Sistema', false, false)");
  Exec("insert into vendedor (codvendedor, nome) values (7, 'Caio')");
  Exec("insert into cliente (codcliente, razaosocialnome) values (1, ' Maria Cliente ')"); // read trimmed
  // Shift 12 belongs to Beto and shift 13 to employee 0. Code 0 counts as nobody although an
  // employee with that code is on file, which the last case relies on.
  Exec("insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario) values (12, 1, 6), "
       "(13, 1, 0)");
  // The form gets a padded NFC-e name that differs from its description, so the expected "Dinheiro
  // NFC-e" shows both which column was read and that it was trimmed.
  Exec("update formapagamento set descricao = 'Dinheiro', nomepagamentonfce = ' Dinheiro NFC-e ' where codformapagamento = 1");
  // Each case takes away the source that decided the one before. With seller 7 the code is
  // expected but the name is empty, although vendedor 7 is called Caio: a sale's seller gives his
  // code, not his name. The closing goes from the receipt at 10:00 to the contingency time at
  // 09:00 and then to the opening.
  struct Caso {
    const char* nome;
    const char* colunas;
    const char* valores;
    const char* nfce; // columns and values of its NFC-e row; null: none
    int funcionario;
    const char* nomeFuncionario;
    const char* cliente;
    const char* fechamento;
  } casos[] = {
      {"the sale's own operator and customer", "codoperador, codmovimentoacumulado, codvendedor, codcliente", "5, 12, 7, 1",
       "dhrecibo, cont_dhcont) values (:v, '2025-03-04 10:00:00', '2025-03-04 09:00:00'", 5, "Ana", "Maria Cliente",
       "2025-03-04 10:00:00"},
      {"the shift's operator and the name typed", "codmovimentoacumulado, codvendedor, nome", "12, 7, ' Joao '",
       "cont_dhcont) values (:v, '2025-03-04 09:00:00'", 6, "Beto", "Joao", "2025-03-04 09:00:00"},
      {"the seller", "codvendedor", "7", nullptr, 7, "", "Consumidor Final", "2025-03-03 14:05:09"},
      {"a shift whose operator is code 0: the seller", "codmovimentoacumulado, codvendedor", "13, 7", nullptr, 7, "",
       "Consumidor Final", "2025-03-03 14:05:09"},
  };
  for (const Caso& c : casos) {
    const int v = Venda(QString::fromLatin1(c.colunas), QString::fromLatin1(c.valores));
    // The text of a case starts inside the column list and runs into the values. "dhrecibo) values
    // (:v, '...'" becomes "insert into nfce (codvenda, dhrecibo) values (:v, '...')": the first
    // parenthesis is closed by the case and the last by this template. A new case has to keep that
    // shape.
    if (c.nfce) Exec(QStringLiteral("insert into nfce (codvenda, %1)").arg(QString::fromLatin1(c.nfce)), {{"v", v}});
    // Two payments opposite in what they lack. The first has an empty description, a blank pay_nsu
    // and a blank pay_tipo_operacao, so the form's name, '123' and 'CREDITO' have to step in. The
    // second has all of its own, and 'Vale', '999' and 'PARCELADO' must win over '124' and
    // 'DEBITO'.
    Exec("insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco, nsu, pay_nsu, "
         "pay_operacao, pay_tipo_operacao, canceladopos_data) values (:v, 1, '', 10, 0, '123', ' ', 'CREDITO', '  ', "
         "'2025-03-03 15:00:00'), (:v, 1, 'Vale', 5, 0, '124', '999', 'DEBITO', 'PARCELADO', null)",
         {{"v", v}});
    Exec(QStringLiteral("insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal, codcfop) "
                        "values (:v, 1, 1, 10, 10, 1)"),
         {{"v", v}});
    auto p = MontaPayloadVendaPdv(v, QStringLiteral("FINALIZACAO"), QStringLiteral("PEDIDO"));
    const TDashboardMovimento& m = *p->Movimento;
    EXPECT_EQ(m.Cod_funcionario.GetValueOrDefault(), c.funcionario) << c.nome;
    ASSERT_EQ(p->Itens.Count(), 1) << c.nome;
    // The line was stored without any employee, so its code and name can only be the movement's.
    EXPECT_EQ(p->Itens[0].Cod_funcionario.GetValueOrDefault(), c.funcionario) << "the movement's, " << c.nome;
    EXPECT_EQ(p->Itens[0].Funcionario, QString::fromUtf8(c.nomeFuncionario)) << "the movement's, " << c.nome;
    EXPECT_EQ(m.Funcionario, QString::fromUtf8(c.nomeFuncionario)) << c.nome;
    EXPECT_EQ(m.Cliente, QString::fromUtf8(c.cliente)) << c.nome;
    EXPECT_EQ(bv::ToQDateTime(m.Data_fechamento.Value()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
              QString::fromLatin1(c.fechamento))
        << c.nome;
    ASSERT_EQ(p->Pagamentos.Count(), 2) << c.nome;
    const TDashboardMovimentoPgto& a = p->Pagamentos[0];
    const TDashboardMovimentoPgto& b = p->Pagamentos[1];
    EXPECT_EQ(a.Descricao_forma_pagamento, QStringLiteral("Dinheiro NFC-e")) << c.nome;
    EXPECT_EQ(b.Descricao_forma_pagamento, QStringLiteral("Vale")) << c.nome;
    // Both payments are joined into one text, so a single comparison shows the fallback on the
    // left and the preferred value on the right.
    EXPECT_EQ(a.Nsu + QLatin1Char('/') + b.Nsu, QStringLiteral("123/999")) << c.nome;
    EXPECT_EQ(a.Tipo_operacao + QLatin1Char('/') + b.Tipo_operacao, QStringLiteral("CREDITO/PARCELADO")) << c.nome;
    EXPECT_EQ(a.Cod_funcionario.GetValueOrDefault(), c.funcionario) << c.nome;
    EXPECT_EQ(a.Funcionario, QString::fromUtf8(c.nomeFuncionario)) << c.nome;
    // The date stops at the milliseconds because the offset that follows depends on the time zone
    // of the machine. The flag is false although a date is stored: the two come from separate
    // columns.
    EXPECT_TRUE(a.Extras.contains(QStringLiteral(R"("canceladopos":false,"canceladopos_data":"2025-03-03T15:00:00.000)")))
        << a.Extras.toStdString();
    // The second payment has no date for the terminal's cancellation, and the key is then left out
    // altogether, so canceladopos closes the object.
    EXPECT_TRUE(b.Extras.endsWith(QStringLiteral(R"("canceladopos":false})"))) << b.Extras.toStdString();
  }
  // A cancelled order's remarks are its cancellation reason when it has one, else its additional text; a
  // finished one's are its additional text whatever reason it holds.
  const struct {
    const char* operacao;
    const char* justificativa;
    const char* observacoes;
  } observacoes[] = {{"CANCELAMENTO", "' Cliente desistiu '", " Cliente desistiu "},
                     {"CANCELAMENTO", "'  '", "obs"},
                     {"FINALIZACAO", "'Cliente desistiu'", "obs"}};
  for (const auto& o : observacoes) {
    // The reasons already carry their SQL quotes, so they can be joined straight into the value
    // list.
    const int v = Venda(QStringLiteral("informacaocomplementaradicional, justificativacancelamento"),
                        QStringLiteral("'obs', ") + QLatin1String(o.justificativa));
    auto p = MontaPayloadVendaPdv(v, QString::fromLatin1(o.operacao), QStringLiteral("PEDIDO"));
    // Of the operations listed, only CANCELAMENTO starts with a C, so its first letter is enough
    // to say whether the order must be cancelled.
    EXPECT_EQ(p->Movimento->Cancelado.GetValueOrDefault(), o.operacao[0] == 'C') << o.justificativa;
    EXPECT_EQ(p->Movimento->Observacoes, QString::fromLatin1(o.observacoes)) << o.justificativa;
  }
  // Without an operator of its own or of its shift, the operator logged in at the station comes before the
  // seller, on the movement and on its payments (last: the station's data module takes the connection while it lives).
  {
    // While this object lives it plays the station. Its connection gets the test schema before
    // Connect, and opening QFuncionario with code 6 is what makes Beto the operator logged in.
    TDM1 dm;
    bvtest::SetCoordinates(dm.ZConnection1, bvtest::PgSchema());
    dm.ZConnection1.Connect();
    dm.QFuncionario.ParamByName(QStringLiteral("codfuncionario")).SetAsInteger(6);
    dm.QFuncionario.Open();
    // Without the station this sale would report seller 7, as the cases above do; with it,
    // operator 6 is expected on the movement and on the payment.
    const int v = Venda(QStringLiteral("codvendedor"), QStringLiteral("7"));
    Pagamento(v, QStringLiteral("valorpago, troco"), QStringLiteral("10, 0"));
    auto p = MontaPayloadVendaPdv(v, QStringLiteral("FINALIZACAO"), QStringLiteral("PEDIDO"));
    EXPECT_EQ(p->Movimento->Cod_funcionario.GetValueOrDefault(), 6);
    EXPECT_EQ(p->Movimento->Funcionario, QStringLiteral("Beto"));
    ASSERT_EQ(p->Pagamentos.Count(), 1);
    EXPECT_EQ(p->Pagamentos[0].Cod_funcionario.GetValueOrDefault(), 6);
    EXPECT_EQ(p->Pagamentos[0].Funcionario, QStringLiteral("Beto"));
    // The sale's own operator has no name on file: the movement keeps his code and no name, its payment
    // takes the name of the operator logged in.
    Exec("delete from funcionario where codfuncionario = 9");
    // Operator 9 was deleted just above, so the code has no employee row behind it. The movement
    // still reports 9. Its payment ends up with code 9 and the name Beto, because the code and the
    // name fall back separately.
    const int semNome = Venda(QStringLiteral("codoperador"), QStringLiteral("9"));
    Pagamento(semNome, QStringLiteral("valorpago, troco"), QStringLiteral("10, 0"));
    p = MontaPayloadVendaPdv(semNome, QStringLiteral("FINALIZACAO"), QStringLiteral("PEDIDO"));
    EXPECT_EQ(p->Movimento->Cod_funcionario.GetValueOrDefault(), 9);
    EXPECT_EQ(p->Movimento->Funcionario, QString());
    ASSERT_EQ(p->Pagamentos.Count(), 1);
    EXPECT_EQ(p->Pagamentos[0].Cod_funcionario.GetValueOrDefault(), 9);
    EXPECT_EQ(p->Pagamentos[0].Funcionario, QStringLiteral("Beto"));
    // The sale's own operator named: its payment keeps that name, whoever is logged in.
    const int comNome = Venda(QStringLiteral("codoperador"), QStringLiteral("5"));
    Pagamento(comNome, QStringLiteral("valorpago, troco"), QStringLiteral("10, 0"));
    p = MontaPayloadVendaPdv(comNome, QStringLiteral("FINALIZACAO"), QStringLiteral("PEDIDO"));
    ASSERT_EQ(p->Pagamentos.Count(), 1);
    EXPECT_EQ(p->Pagamentos[0].Funcionario, QStringLiteral("Ana"));
  }
  // With dm gone, the default connection is pointed back at the test's own, so that what follows
  // does not depend on the data module's.
  bv::SetConexaoPadrao(&bvtest::banco::Conexao());
  // Shift 13 and employee 0 served just one case. SetUp does not empty these tables, so both are
  // removed here, the shift first because it refers to the employee.
  Exec("delete from movimentoacumulado where codmovimentoacumulado = 13; delete from funcionario where codfuncionario = 0");
}

// The extras of a sale's item and payment, key by key and in order, each key read from its own column: every
// column holds a value of its own (the flags of the three payments spell a different pattern for each).
TEST_F(Montagem, TheExtrasOfASalesItemAndPaymentKeyByKey)
{
  const int v = Venda();
  // The codes and quantities of the line differ from one another except where 1 repeats in columns
  // with other keys, and 'L8' is the line's own device. A value read from the wrong column then
  // shows up in the compared text.
  Exec("insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal, codcfop, "
       "nitemnfe, codbaixar, quantidadebaixar, sequenciaapp, sequenciapedido, sequenciaentrega, imei) "
       "values (:v, 1, 1, 10, 10, 1, 2, 1, 0.5, 5, 6, 7, 'L8')",
       {{"v", v}});
  // The order matters: from the third entry on, it is the order in which the keys are expected in
  // the payment's extras. The first two, ecf and status, are placed by hand when the expected text
  // is built.
  const QStringList textos = {"ecf",       "status",      "pay_tipo",   "pay_cnpj",          "pay_cartao",
                              "pay_atk",   "pay_aid",     "pay_ns",     "pay_operacao",      "pix_psp",
                              "pix_chave", "pix_pagador", "pix_pagador_documento", "pix_endtoendid", "pix_txid",
                              "respostasipag"};
  // The first five flags are expected side by side in the middle of the object and canceladopos at
  // its very end, which is why the loop further down stops at five.
  const QStringList logicos = {"prazo", "cheque", "guiacheque", "cartaopos", "pixpsp", "canceladopos"};
  // Read downwards, each flag has a pattern of its own over the three payments: prazo 100, cheque
  // 010, guiacheque 001, cartaopos 110, pixpsp 101, canceladopos 011. With a single payment
  // several flags would share a value, and two swapped columns could pass unnoticed.
  const char* const padroes[] = {"100110", "010101", "001011"}; // one flag per column, per payment
  // The first payment has no device: the sale's is the next one's.
  const char* const imeis[] = {"' '", "' POS4 '", "'POS5'"};
  for (int n = 0; n < 3; ++n) {
    QStringList valores;
    // A text column holds its own name followed by the payment's index, so the second payment has
    // 'pay_tipo1' in pay_tipo. A value therefore tells which column and which payment it came
    // from.
    for (const QString& t : textos) valores << QStringLiteral("'%1%2'").arg(t).arg(n);
    for (qsizetype k = 0; k < logicos.size(); ++k)
      valores << (padroes[n][k] == '1' ? QStringLiteral("true") : QStringLiteral("false"));
    valores << QString::fromLatin1(imeis[n]);
    // The column list is put together in the order in which valores was filled: texts, flags,
    // device. Both have to change together, or values would land in the wrong columns.
    Pagamento(v, QStringLiteral("valorpago, troco, codcaixa, ") + textos.join(QStringLiteral(", ")) +
                     QStringLiteral(", ") + logicos.join(QStringLiteral(", ")) + QStringLiteral(", imei"),
              QStringLiteral("10, 0, 1, ") + valores.join(QStringLiteral(", ")));
  }
  auto p = MontaPayloadVendaPdv(v, QStringLiteral("FINALIZACAO"), QStringLiteral("PEDIDO"));
  // The first payment's device is just a blank, so the movement takes ' POS4 ' from the second,
  // trimmed, and not 'POS5' from the third.
  EXPECT_EQ(p->Movimento->Imei, QStringLiteral("POS4"));
  ASSERT_EQ(p->Itens.Count(), 1);
  // The database gives the line its code, so it is read back for the expected text. The sale has a
  // single line, which makes the query return one row.
  const qint64 linha = Numero(QStringLiteral("select codprodutovenda from produtovenda where codvenda = %1").arg(v));
  EXPECT_EQ(p->Itens[0].Extras, QStringLiteral(R"({"codprodutovenda":%1,"nitemnfe":2,"codbaixar":1,"quantidadebaixar":0.5,)"
                                               R"("sequenciaapp":5,"sequenciapedido":6,"sequenciaentrega":7,"imei":"L8"})")
                                    .arg(linha));
  ASSERT_EQ(p->Pagamentos.Count(), 3);
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    // Builds one expected pair. The first arg fills both places marked 1 and the second the
    // remaining one, so "ecf" with n = 2 gives "ecf":"ecf2", comma included.
    const auto texto = [&](const char* c) { return QStringLiteral(R"("%1":"%1%2",)").arg(QLatin1String(c)).arg(n); };
    const auto logico = [&](int k) {
      return QStringLiteral(R"("%1":%2)").arg(logicos[k], padroes[n][k] == '1' ? QStringLiteral("true") : QStringLiteral("false"));
    };
    // The payment's code comes from the payload's own Sequencia, so this text checks the place of
    // the key, not the number; the column-by-column test below compares Sequencia with the table.
    QString esperado = QStringLiteral(R"({"codpgtomovimentoecf":%1,)").arg(p->Pagamentos[n].Sequencia.GetValueOrDefault()) +
                       texto("ecf") + QStringLiteral(R"("codcaixa":1,)") + texto("status");
    // The expected order is assembled in the same steps for every payment: code, ecf, codcaixa and
    // status, then five flags, then the texts from the third on, and canceladopos last with the
    // closing brace instead of a comma.
    for (int k = 0; k < 5; ++k) esperado += logico(k) + u',';
    for (qsizetype t = 2; t < textos.size(); ++t) esperado += texto(textos[t].toLatin1().constData());
    esperado += logico(5) + u'}';
    EXPECT_EQ(p->Pagamentos[n].Extras, esperado);
  }
}

// A sale's movement, item and payment column by column, each from its own source column, and the movement's
// extras key by key.
TEST_F(Montagem, TheColumnsOfASaleItsItemAndItsPayment)
{
  Exec("delete from movimentoacumulado");
  // The sale below names shift 12, so the row has to be there first. It has no operator, and the
  // sale brings its own.
  Exec("insert into movimentoacumulado (codmovimentoacumulado, codcaixa) values (12, 1)");
  Exec("update grupo set nomegrupo = ' Bebidas ' where codgrupo = 1");
  // The amounts differ from one another so that each can be traced to its column. The negative
  // descontoacrescimoproduto of -0.5 stands for a discount, expected together with the 2.25 of the
  // items: 2.25 + 0.5 = 2.75. The 1.5 of acrescimoitens alone makes up the surcharge.
  const int v = Venda(QStringLiteral("valortotalproduto, valorfrete, valorseguro, acrescimoitens, descontoitens, "
                                     "descontoacrescimoproduto, valortotalnf, codmovimentoacumulado, codcliente, "
                                     "sequenciadiaria, ecf, dashboard_uuid, codpedido, codpedidovenda, numeronfmodelo0, "
                                     "dfe_status, pagopor, presencacomprador, trocosolidario, cnpjcpf, "
                                     "informacaocomplementarfisco, justificativacancelamento, codoperador, codvendedor"),
                      QStringLiteral("20, 4, 0.5, 1.5, 2.25, -0.5, 23, 12, 2, 7, ' 001 ', 'u-1', 40, 41, 8, 'Transmitida', "
                                     "'C', '1', true, '52998224725', 'fisco', 'motivo', 9, 8"));
  // The amounts of the line work out as follows. The stored total 9 with the line's discount of
  // 1.5 put back and its surcharge of 0.5 taken off gives 10, and over a quantity of 2 the unit
  // price is 5, not the stored 6. The reported discount is 1.5 + 0.25 = 1.75 and the surcharge 0.5
  // + 0.75 = 1.25.
  Exec(QStringLiteral("insert into produtovenda (codvenda, codproduto, sequencia, quantidade, valorunitario, valortotal, "
                      "descontoitem, acrescimoitem, desconto, acrescimo, codcfop, infadprod, unidademedidavenda, imei) "
                      "values (:v, 1, 4, 2, 6, 9, 1.5, 0.5, 0.25, 0.75, 1, 'sem gelo', 'LT', ' L1 ')"),
       {{"v", v}});
  // Written out instead of using Pagamento, with one distinct value for each column that the
  // payment checks below read.
  Exec("insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco, datahora, "
       "pix_pagador, pay_bandeira, pay_documentovinculado, tef) values (:v, 1, 'Dinheiro', 30, 7, "
       "'2025-03-03 14:10:00', 'Fulano', 'VISA', 'DOC1', true)",
       {{"v", v}});
  // Data_snapshot is taken from the clock during the build, so it is checked against a reading on
  // either side of the call.
  const double antes = bv::Now().Val;
  auto p = MontaPayloadVendaPdv(v, QStringLiteral("FINALIZACAO"), QStringLiteral("PEDIDO"));
  const double depois = bv::Now().Val;
  const TDashboardMovimento& m = *p->Movimento;
  // Turns a date that may be empty into text. An empty one becomes an empty text, so a missing
  // date fails the comparison instead of being read without a value.
  const auto data = [](const auto& d) {
    return d.HasValue() ? bv::ToQDateTime(d.Value()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
  };
  EXPECT_EQ(m.Cod_movimento_app.GetValueOrDefault(), v);
  EXPECT_EQ(m.Cod_venda.GetValueOrDefault(), v);
  EXPECT_EQ(m.Cod_movimento_acumulado.GetValueOrDefault(), 12);
  EXPECT_EQ(m.Cod_caixa.GetValueOrDefault(), 1);
  EXPECT_EQ(m.Ecf, QStringLiteral("001"));
  EXPECT_EQ(m.Cod_cliente.GetValueOrDefault(), 2);
  EXPECT_EQ(m.Cliente, QStringLiteral("Cliente da Entrega"));
  // The sale holds order 40 in codpedido and 41 in codpedidovenda. The movement takes the second,
  // while the extras below keep both under their own keys.
  EXPECT_EQ(m.Cod_pedido.GetValueOrDefault(), 41) << "the order of the sale before the order it came from";
  EXPECT_EQ(m.Cod_movimento_servidor, QStringLiteral("41"));
  EXPECT_EQ(m.Sequencia.GetValueOrDefault(), 7);
  EXPECT_EQ(data(m.Data_abertura), QStringLiteral("2025-03-03 14:05:09"));
  ASSERT_TRUE(m.Data_snapshot.HasValue());
  EXPECT_GE(m.Data_snapshot.Value().Val, antes) << "the moment the document is built";
  EXPECT_LE(m.Data_snapshot.Value().Val, depois) << "the moment the document is built";
  EXPECT_EQ(m.Status_movimento, QStringLiteral("Transmitida"));
  EXPECT_EQ(m.Total_produtos.GetValueOrDefault(), 20.0);
  EXPECT_EQ(m.Taxa_entrega.GetValueOrDefault(), 4.0);
  EXPECT_EQ(m.Acrescimo.GetValueOrDefault(), 1.5);
  EXPECT_EQ(m.Desconto.GetValueOrDefault(), 2.75) << "the items' discounts and the sale's own";
  EXPECT_EQ(m.Total_geral.GetValueOrDefault(), 23.0);
  EXPECT_EQ(m.Troco.GetValueOrDefault(), 7.0);
  // The whole object is compared, so a key added, dropped or moved by the builder needs a change
  // here. Model and series are read from the table because the helper that sets up the shop
  // chooses them. The five nfce keys are there with empty texts, since the sale has no NFC-e row;
  // that differs from a lookup that fails, where the keys are missing.
  EXPECT_EQ(m.Extras,
            QStringLiteral(R"({"tipo_documento_final":"PEDIDO","numero_caixa":"3","ecf":"001","dashboard_uuid":"u-1",)"
                           R"("codpedido":40,"codpedidovenda":41,"codoperador":9,"numeronf":10,"numeronfmodelo0":8,)"
                           R"("modelo":"%1","serie":"%2","dfe_status":"Transmitida","contingencia":false,"valor_frete":4.0,)"
                           R"("valor_seguro":0.5,"pagopor":"C","presenca_comprador":"1","troco_solidario":true,)"
                           R"("cliente_documento":"52998224725","informacao_fisco":"fisco",)"
                           R"("justificativa_cancelamento":"motivo","nfce_status":"","nfce_cstat":"","nfce_xmotivo":"",)"
                           R"("nfce_chave":"","nfce_protocolo":""})")
                .arg(bvtest::banco::Texto("select modelo::text from modeloserie where codmodeloserie = 1"),
                     bvtest::banco::Texto("select serie::text from modeloserie where codmodeloserie = 1")))
      << m.Extras.toStdString();

  ASSERT_EQ(p->Itens.Count(), 1);
  const TDashboardMovimentoItem& i = p->Itens[0];
  EXPECT_EQ(i.Sequencia.GetValueOrDefault(), 4);
  EXPECT_EQ(i.Cod_produto.GetValueOrDefault(), 1);
  EXPECT_EQ(i.Cod_grupo.GetValueOrDefault(), 1);
  EXPECT_EQ(i.Grupo, QStringLiteral("Bebidas")) << "the group's name, trimmed";
  EXPECT_EQ(i.Descricao, QStringLiteral("Suco"));
  EXPECT_EQ(i.Quantidade.GetValueOrDefault(), 2.0);
  // The stored unit price is 6, so the value also shows that the column is not copied as it
  // stands.
  EXPECT_EQ(i.Valor_unitario.GetValueOrDefault(), 5.0) << "the unit price before the line's own discount and surcharge";
  EXPECT_EQ(i.Valor_total.GetValueOrDefault(), 10.0);
  EXPECT_EQ(i.Desconto.GetValueOrDefault(), 1.75);
  EXPECT_EQ(i.Acrescimo.GetValueOrDefault(), 1.25);
  EXPECT_EQ(i.Observacao, QStringLiteral("sem gelo"));
  EXPECT_EQ(i.Unidade, QStringLiteral("LT"));
  EXPECT_EQ(i.Imei, QStringLiteral("L1")) << "the line's own device, trimmed";

  ASSERT_EQ(p->Pagamentos.Count(), 1);
  const TDashboardMovimentoPgto& g = p->Pagamentos[0];
  // A payment has no line number of its own here: its sequence is the code the database gave the
  // row, read back for the comparison.
  EXPECT_EQ(g.Sequencia.GetValueOrDefault(),
            Numero(QStringLiteral("select codpgtomovimentoecf from pgtomovimentoecf where codvenda = %1").arg(v)));
  EXPECT_EQ(g.Cod_forma_pagamento.GetValueOrDefault(), 1);
  EXPECT_EQ(g.Valor_pago.GetValueOrDefault(), 30.0);
  EXPECT_EQ(g.Troco.GetValueOrDefault(), 7.0);
  EXPECT_EQ(data(g.Data_pagamento), QStringLiteral("2025-03-03 14:10:00"));
  EXPECT_EQ(g.Nome_pagador, QStringLiteral("Fulano"));
  EXPECT_EQ(g.Bandeira, QStringLiteral("VISA"));
  EXPECT_EQ(g.Documento_vinculado, QStringLiteral("DOC1"));
  EXPECT_TRUE(g.Tef.GetValueOrDefault());
  EXPECT_FALSE(g.Cancelado.GetValueOrDefault());
  EXPECT_FALSE(g.Data_vencimento.HasValue());
}

// The sale's NFC-e row gives the five last extras, each from its own column; a payment whose form has no
// name of either kind is described by an empty text.
TEST_F(Montagem, TheNFCeRowGivesTheLastFiveExtrasOfASale)
{
  const int v = Venda();
  // Each column has a text that occurs nowhere else in the row, so a key filled from its neighbour
  // would show in the comparison.
  Exec("insert into nfce (codvenda, status, cstat, xmotivo, chnfe, nprot) values "
       "(:v, 'Transmitida', '100', 'Autorizado o uso', 'CH44', 'P135')",
       {{"v", v}});
  // Both sources of the description have to be blank for the empty result. The form's NFC-e name
  // is blanked here and the payment's own text after the insert, because Pagamento writes
  // 'Dinheiro'.
  Exec("update formapagamento set nomepagamentonfce = '  ' where codformapagamento = 1");
  Pagamento(v, QStringLiteral("valorpago, troco"), QStringLiteral("10, 0"));
  Exec("update pgtomovimentoecf set formapagamento = '  ' where codvenda = :v", {{"v", v}});
  auto p = MontaPayloadVendaPdv(v, QStringLiteral("FINALIZACAO"), QStringLiteral("PEDIDO"));
  EXPECT_TRUE(p->Movimento->Extras.endsWith(QStringLiteral(
      R"("nfce_status":"Transmitida","nfce_cstat":"100","nfce_xmotivo":"Autorizado o uso","nfce_chave":"CH44",)"
      R"("nfce_protocolo":"P135"})")))
      << p->Movimento->Extras.toStdString();
  EXPECT_EQ(p->Movimento->Status_movimento, QStringLiteral("Transmitida"));
  ASSERT_EQ(p->Pagamentos.Count(), 1);
  // The form still has the description 'Dinheiro' in its own row, but that column is not used as a
  // further fallback.
  EXPECT_EQ(p->Pagamentos[0].Descricao_forma_pagamento, QString());
}

// The current till: the station's till row when it is open, else the app's till setting.
TEST_F(Montagem, TheCurrentTillIsTheStationsElseTheAppsSetting)
{
  // Till 7 is given as the app's setting and till 1 opened at the station later on, so the
  // returned number tells which source was used.
  Exec("update configuracao2 set app_codcaixa = 7");
  EXPECT_EQ(CodigoCaixaAtual(), 7) << "no station";
  {
    TDM1 dm;
    bvtest::SetCoordinates(dm.ZConnection1, bvtest::PgSchema());
    dm.ZConnection1.Connect();
    // The data module exists and is connected, but its till query has not been opened. Being at a
    // station is not enough: the setting still decides.
    EXPECT_EQ(CodigoCaixaAtual(), 7) << "the station's till query closed";
    // The parameter has to be set before Open, since it picks the row that the query loads.
    dm.QCaixa.ParamByName(QStringLiteral("codcaixa")).SetAsInteger(1);
    dm.QCaixa.Open();
    EXPECT_EQ(CodigoCaixaAtual(), 1);
  }
  // The data module's connection ended with the block, so the default one is set back before the
  // last check asks again.
  bv::SetConexaoPadrao(&bvtest::banco::Conexao());
  Exec("update configuracao2 set app_codcaixa = null");
  // With no station and an empty setting the answer is 0, the value for no till.
  EXPECT_EQ(CodigoCaixaAtual(), 0);
}

// The till number of the payload: the till row's, trimmed; the sale's own when the row has none or is gone.
TEST_F(Montagem, TheTillNumberFallsBackToTheSalesOwn)
{
  // The sale always has '007' and the till starts with '3', so the number found in the extras
  // shows where it was read.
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
    // Each case changes or deletes the till, so it is made anew every time; otherwise the third
    // case would leave later ones without a row.
    Exec("delete from caixa; insert into caixa (codcaixa, numerocaixa) values (1, '3')");
    const int v = Venda(QStringLiteral("ecf"), QStringLiteral("'007'"));
    // Runs after the sale was stored, because the sale is created with till 1 and the last case
    // takes that till away.
    Exec(QString::fromUtf8(k.caixa));
    auto p = MontaPayloadVendaPdv(v, QStringLiteral("FINALIZACAO"), QString());
    EXPECT_TRUE(p->Movimento->Extras.contains(QStringLiteral(R"("numero_caixa":"%1",)").arg(QString::fromUtf8(k.numero))))
        << p->Movimento->Extras.toStdString();
  }
}

// A sale without customer, order, shift, daily number, till or operator, and a line without group: those
// codes are empty, on the movement, the item and the payment alike.
TEST_F(Montagem, TheZeroCodesOfASaleAreEmpty)
{
  Exec("delete from movimentoacumulado");
  // The product has no codgrupo, which is what leaves the item without a group code.
  Exec("insert into produto (codproduto, descricao, unidademedida) values (2, 'Avulso', 'UN')");
  const int v = Venda();
  // Venda gives the sale till 1, so nulls are written afterwards. The columns it never set are
  // listed too, so the test does not depend on what the schema puts in them by default.
  Exec("update venda set codcaixa = null, codcliente = null, codpedido = null, codpedidovenda = null, "
       "codmovimentoacumulado = null, sequenciadiaria = null, codoperador = null, codvendedor = null "
       "where codvenda = :v",
       {{"v", v}});
  Exec("insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal, codcfop) "
       "values (:v, 2, 1, 10, 10, 1)",
       {{"v", v}});
  Pagamento(v, QStringLiteral("valorpago, troco"), QStringLiteral("10, 0"));
  auto p = MontaPayloadVendaPdv(v, QStringLiteral("FINALIZACAO"), QStringLiteral("PEDIDO"));
  ASSERT_EQ(p->Itens.Count(), 1);
  ASSERT_EQ(p->Pagamentos.Count(), 1);
  const TDashboardMovimento& m = *p->Movimento;
  // HasValue has to be tested directly: GetValueOrDefault gives 0 for an empty code as well as for
  // a stored 0, and the test is there to tell these apart.
  const std::pair<const char*, const bv::Nullable<int32_t>*> vazios[] = {
      {"cod_caixa", &m.Cod_caixa},
      {"cod_movimento_acumulado", &m.Cod_movimento_acumulado},
      {"cod_cliente", &m.Cod_cliente},
      {"cod_pedido", &m.Cod_pedido},
      {"sequencia", &m.Sequencia},
      {"cod_funcionario", &m.Cod_funcionario},
      {"item cod_grupo", &p->Itens[0].Cod_grupo},
      {"item cod_funcionario", &p->Itens[0].Cod_funcionario},
      {"payment cod_funcionario", &p->Pagamentos[0].Cod_funcionario}};
  for (const auto& [nome, valor] : vazios) EXPECT_FALSE(valor->HasValue()) << nome;
  // The code at the server is a text, and without an order it is "0", not empty, while Cod_pedido
  // has no value.
  EXPECT_EQ(m.Cod_movimento_servidor, QStringLiteral("0"));
}

// A builder asked for a record that does not exist has to raise an exception with a fixed message.
// The code 999999 is used because none of the rows made here has it.
TEST_F(Montagem, MissingSourcesRaiseTheirMessages)
{
  // Runs a build and returns the message of the exception it raised. When nothing is raised the
  // result is an empty text, which matches none of the expected messages, so a build that succeeds
  // fails the check too. Exceptions of other types are not caught here and end the test as failed.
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
  // The first argument is the table and the second the order; it is the missing order that is
  // reported.
  EXPECT_EQ(falha([] { MontaPayloadMesa(5, 999999, "FINALIZACAO"); }),
            QStringLiteral("Pedido da mesa nao localizado para dashboard"));
}

// Follows one delivery with a main line and two add-on lines, then turns the same delivery into a
// token order and builds it again.
TEST_F(Montagem, ADeliverysKindKeyAndAddOnLines)
{
  // The app's order code and the sequence are both 0, values that a sale would turn into empty
  // ones. The key ends in the app's code and the delivery's own: 0:55. The movement's surcharge
  // adds the fee and the delivery's surcharge, 4 + 1 = 5.
  Exec("insert into entrega (codentrega, codcliente, codcaixa, codpedidoapp, tipo, status, ficha, totalprodutos, "
       "taxaentrega, acrescimoentrega, sequencia) values (55, 2, 1, 0, 'entrega', 'Aberta', false, 10, 4, 1, 0)");
  Exec("insert into produtoentrega (sequencia, codentrega, codproduto, quantidade, valortotal, valorunitario, "
       "sequenciaacrescimo, cancelado) values (1, 55, 1, 1, 10, 10, 0, false), (2, 55, 1, 1, 2.5, 2.5, 1, false), "
       "(3, 55, 1, 1, 1.5, 1.5, 1, true)");
  auto p = MontaPayloadEntrega(55, QStringLiteral("FINALIZACAO"));
  const TDashboardMovimento& m = *p->Movimento;
  EXPECT_EQ(m.Chave_integracao, kCnpj + QStringLiteral(":CAIXA1:ENTREGA:0:55"));
  EXPECT_EQ(m.Origem, QStringLiteral("ENTREGA"));
  // HasValue is asserted first, because a lost 0 would look the same as a kept one through
  // GetValueOrDefault.
  ASSERT_TRUE(m.Cod_movimento_app.HasValue());
  EXPECT_EQ(m.Cod_movimento_app.Value(), 0);
  ASSERT_TRUE(m.Sequencia.HasValue()) << "a sequence of 0 is kept, not made null";
  EXPECT_EQ(m.Sequencia.Value(), 0);
  EXPECT_EQ(m.Status_movimento, QStringLiteral("ABERTA"));
  EXPECT_EQ(m.Acrescimo.GetValueOrDefault(), 5.0);
  ASSERT_EQ(p->Itens.Count(), 1);
  EXPECT_EQ(p->Itens[0].Acrescimo.GetValueOrDefault(), 2.5);

  // The stored status stays 'Aberta', so the FECHADA expected below comes from the ficha flag
  // alone.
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
  // The setting names till 1 because the order has no partial payment to take a till from. It is
  // deleted and inserted anew so that exactly one row decides.
  Exec("insert into configuracao2 (codconfiguracao, app_codcaixa) values (1, 1)");
  // The order is cancelled but has an empty reason, so its place 'Varanda' is expected as the
  // remark. Its own table is 0, which leaves the table passed to the builder, 8, as Cod_mesa.
  Exec("insert into pedido (codpedido, codmesa, cancelado, fechado, localizacao, motivocancelamentopedido, acrescimo) "
       "values (70, 0, true, false, 'Varanda', '', 1)");
  Exec("insert into produtopedido (sequencia, codpedido, codproduto, quantidade, valortotal, valorunitario, situacao, "
       "sequenciaacrescimo, acrescimo, datahorainsercao) values "
       "(1, 70, 1, 1, 10, 10, 'Válido', 0, 0.5, timestamp '2025-03-03 14:05:00'), "
       "(2, 70, 1, 1, 3, 3, 'Cancelado', 0, 0, timestamp '2025-03-03 14:06:00'), "
       "(3, 70, 1, 1, 2.5, 2.5, 'Válido', 1, 0, timestamp '2025-03-03 14:07:00'), "
       "(4, 70, 1, 1, 1.5, 1.5, 'Cancelado', 1, 0, timestamp '2025-03-03 14:08:00')");
  auto p = MontaPayloadMesa(8, 70, QStringLiteral("CANCELAMENTO"));
  const TDashboardMovimento& m = *p->Movimento;
  EXPECT_EQ(m.Origem, QStringLiteral("MESA"));
  EXPECT_EQ(m.Chave_integracao, kCnpj + QStringLiteral(":CAIXA1:MESA:70"));
  EXPECT_EQ(m.Status_movimento, QStringLiteral("CANCELADA"));
  EXPECT_EQ(m.Observacoes, QStringLiteral("Varanda"));
  EXPECT_FALSE(m.Cod_movimento_acumulado.HasValue());
  EXPECT_EQ(m.Cod_caixa.GetValueOrDefault(), 1);
  EXPECT_EQ(m.Cod_mesa.GetValueOrDefault(), 8);
  // No row of mesa exists for table 8, and the name then falls back to the number written as text.
  EXPECT_TRUE(m.Extras.startsWith(QStringLiteral(R"({"codmesa":8,"nome_mesa":"8",)"))) << m.Extras.toStdString();
  ASSERT_EQ(p->Itens.Count(), 2);
  EXPECT_FALSE(p->Itens[0].Cancelado.GetValueOrDefault());
  EXPECT_EQ(p->Itens[0].Acrescimo.GetValueOrDefault(), 3.0);
  // Columns without a value still give a key: 0 for numbers, an empty text for texts and "0" for
  // the priority. The insertion time is written as day, month, year, hour and minute, unlike the
  // ISO form in a sale's payment.
  EXPECT_EQ(p->Itens[0].Extras, QStringLiteral(R"({"sequenciaapp":0,"sequenciaacrescimo":0,"referencia":"","prioridade":"0",)"
                                               R"("codmesaorigem":0,"motivocancelamento":"",)"
                                               R"("datahorainsercao":"03/03/2025 14:05"})"));
  EXPECT_TRUE(p->Itens[1].Cancelado.GetValueOrDefault());

  // Every key of a line, each with its own value; no insertion time, no key.
  Exec("update produtopedido set sequenciaapp = 4, referencia = 'R9', prioridade = '2', codmesaorigem = 5, "
       "motivocancelamento = 'Troca', datahorainsercao = null where codpedido = 70 and sequencia = 2");
  // The line now has no insertion time, so its object ends at motivocancelamento. The other keys
  // carry values that differ from the defaults checked above.
  auto q = MontaPayloadMesa(8, 70, QStringLiteral("CANCELAMENTO"));
  ASSERT_EQ(q->Itens.Count(), 2);
  EXPECT_EQ(q->Itens[1].Extras, QStringLiteral(R"({"sequenciaapp":4,"sequenciaacrescimo":0,"referencia":"R9",)"
                                               R"("prioridade":"2","codmesaorigem":5,"motivocancelamento":"Troca"})"));

  // Any situacao that holds "cancel", in any case and anywhere in it, cancels its line.
  for (const char* situacao : {"cancelamento", "Pre-cancelado"}) {
    Exec(QStringLiteral("update produtopedido set situacao = '%1' where codpedido = 70 and sequencia = 2")
             .arg(QLatin1String(situacao)));
    auto x = MontaPayloadMesa(8, 70, QStringLiteral("CANCELAMENTO"));
    ASSERT_EQ(x->Itens.Count(), 2);
    EXPECT_TRUE(x->Itens[1].Cancelado.GetValueOrDefault()) << situacao;
  }

  // The order's state as the till leaves it: a cancelled order is closed too.
  const struct {
    const char* cancelado;
    const char* fechado;
    const char* status;
  } estados[] = {{"true", "true", "CANCELADA"}, {"false", "true", "FECHADA"}, {"false", "false", "ABERTA"}};
  for (const auto& e : estados) {
    // The flags are rewritten on the same order for each state, and the operation stays
    // ATUALIZACAO throughout, so the status can only follow from the two flags. When both are
    // true, the cancellation wins.
    Exec(QStringLiteral("update pedido set cancelado = %1, fechado = %2 where codpedido = 70")
             .arg(QLatin1String(e.cancelado), QLatin1String(e.fechado)));
    EXPECT_EQ(MontaPayloadMesa(8, 70, QStringLiteral("ATUALIZACAO"))->Movimento->Status_movimento,
              QLatin1String(e.status))
        << e.cancelado << " " << e.fechado;
  }
}

// Each main line takes the sum of its own add-on lines; the delivery's device is the first line's that has one,
// an add-on line's too.
TEST_F(Montagem, EachMainLineTakesItsOwnAddOnsAndAnyLineGivesTheDevice)
{
  // The delivery's own device is empty, so the lines have to supply one.
  Exec("insert into entrega (codentrega, codcliente, codcaixa, codpedidoapp, tipo, status, ficha, imei) "
       "values (57, 2, 1, 0, 'entrega', 'Aberta', false, '')");
  Exec("insert into produtoentrega (sequencia, codentrega, codproduto, quantidade, valortotal, valorunitario, "
       "sequenciaacrescimo, cancelado, imei) values (1, 57, 1, 1, 10, 10, 0, false, ''), "
       "(2, 57, 1, 1, 2, 2, 1, false, ' ADD7 '), (3, 57, 1, 1, 8, 8, 0, false, 'LIN3'), "
       "(4, 57, 1, 1, 1.25, 1.25, 3, false, '')");
  auto p = MontaPayloadEntrega(57, QStringLiteral("FINALIZACAO"));
  EXPECT_EQ(p->Movimento->Imei, QStringLiteral("ADD7"));
  ASSERT_EQ(p->Itens.Count(), 2);
  EXPECT_EQ(p->Itens[0].Acrescimo.GetValueOrDefault(), 2.0);
  EXPECT_EQ(p->Itens[1].Acrescimo.GetValueOrDefault(), 1.25);
}

// A delivery's kind (admission, token, delivery, counter), its status and device, each as its document shows it.
TEST_F(Montagem, ADeliverysKindsStatusesAndDevice)
{
  // One expected word serves for both Tipo and Origem. An admission is expected as such although
  // ficha is set too. Admissions and tokens count as closed while the stored status is still
  // 'Aberta'. Other statuses are trimmed and put in capitals, a blank one becomes ABERTA, and both
  // genders of cancelled and closed end in the feminine form.
  struct Caso {
    const char* nome;
    const char* ajuste; // SQL set clause of delivery 56
    const char* tipo;
    const char* status;
    bool cancelado, fechado;
    const char* imei;
  } casos[] = {
      {"an admission", "ingressoapp = true, ficha = true", "INGRESSO", "FECHADA", false, true, "LINHA5"},
      {"a token of the app", "fichaapp = true", "FICHA", "FECHADA", false, true, "LINHA5"},
      {"a counter order", "tipo = 'balcao', status = ' em preparo '", "BALCAO", "EM PREPARO", false, false, "LINHA5"},
      {"a counter order without status", "tipo = 'balcao', status = ''", "BALCAO", "ABERTA", false, false, "LINHA5"},
      {"a cancelled delivery", "status = 'Cancelado'", "ENTREGA", "CANCELADA", true, true, "LINHA5"},
      {"a finished delivery", "status = 'fechado'", "ENTREGA", "FECHADA", false, true, "LINHA5"},
      {"a cancelled delivery, feminine", "status = ' cancelada '", "ENTREGA", "CANCELADA", true, true, "LINHA5"},
      {"a finished delivery, feminine", "status = 'Fechada'", "ENTREGA", "FECHADA", false, true, "LINHA5"},
      {"the delivery's own device", "imei = ' APP1 '", "ENTREGA", "ABERTA", false, false, "APP1"},
      {"a device whose name holds a colon, kept in the key", "imei = 'A:P1'", "ENTREGA", "ABERTA", false, false,
       "A:P1"},
  };
  for (const Caso& c : casos) {
    // Delivery 56 is made anew for every case, since each one changes it and a flag left over from
    // the last would decide the next.
    Exec("delete from produtoentrega; delete from entrega");
    Exec("insert into entrega (codentrega, codcliente, codcaixa, codpedidoapp, tipo, status, ficha, datahorafechamento) "
         "values (56, 2, 1, 4, 'entrega', 'Aberta', false, timestamp '2025-03-03 15:00:00')");
    // The first line has no device and the second ' LINHA5 ', which is therefore what cases
    // without a device on the delivery itself expect.
    Exec("insert into produtoentrega (sequencia, codentrega, codproduto, quantidade, valortotal, valorunitario, "
         "sequenciaacrescimo, cancelado, imei) values (1, 56, 1, 1, 10, 10, 0, false, ''), "
         "(2, 56, 1, 1, 10, 10, 0, false, ' LINHA5 ')");
    Exec(QStringLiteral("update entrega set %1 where codentrega = 56").arg(QString::fromLatin1(c.ajuste)));
    auto p = MontaPayloadEntrega(56, QStringLiteral("FINALIZACAO"));
    const TDashboardMovimento& m = *p->Movimento;
    EXPECT_EQ(m.Tipo, QString::fromLatin1(c.tipo)) << c.nome;
    EXPECT_EQ(m.Origem, QString::fromLatin1(c.tipo)) << c.nome;
    EXPECT_EQ(m.Status_movimento, QString::fromLatin1(c.status)) << c.nome;
    EXPECT_EQ(m.Cancelado.GetValueOrDefault(), c.cancelado) << c.nome;
    EXPECT_EQ(m.Fechado.GetValueOrDefault(), c.fechado) << c.nome;
    // The delivery has a closing time in every case, so the cancellation date must depend on the
    // status and not merely on a closing time being there.
    EXPECT_EQ(m.Data_cancelamento.HasValue(), c.cancelado) << c.nome;
    EXPECT_EQ(m.Imei, QString::fromLatin1(c.imei)) << c.nome;
    // The key is document, device, kind, the app's order code 4 and the delivery's code 56. The
    // device goes in as it is: A:P1 keeps its colon, unlike the uuid of a sale, so such a key
    // cannot be split on colons.
    EXPECT_EQ(m.Chave_integracao, kCnpj + QStringLiteral(":%1:%2:4:56").arg(QString::fromLatin1(c.imei), QString::fromLatin1(c.tipo)))
        << c.nome;
  }
  // No device on the delivery or its lines: the first partial payment's, else the till's.
  Exec("update entrega set imei = '' where codentrega = 56; update produtoentrega set imei = ' '");
  // Emptied first so that the two rows inserted next are the delivery's only payments, the first
  // without a device and the second with one.
  Exec("delete from pagamentoparcial");
  Exec("insert into pagamentoparcial (codentrega, codformapagamento, descformapgto, valorpago, troco, cancelado, imei) "
       "values (56, 1, 'Dinheiro', 5, 0, false, ''), (56, 1, 'Dinheiro', 5, 0, false, ' PAG9 ')");
  EXPECT_EQ(MontaPayloadEntrega(56, QStringLiteral("FINALIZACAO"))->Movimento->Imei, QStringLiteral("PAG9"));
  Exec("delete from pagamentoparcial");
  // With neither a payment nor a line to give a device, the till's name stands in, made from
  // codcaixa 1.
  EXPECT_EQ(MontaPayloadEntrega(56, QStringLiteral("FINALIZACAO"))->Movimento->Imei, QStringLiteral("CAIXA1"));
}

// A table order's customer (the order's customer, the names typed at the table or the order, else the
// order's table customer), its waiter (the table's, else the order's seller) and its partial payments,
// which give the till, the shift and the device.
TEST_F(Montagem, ATableOrdersCustomerWaiterAndPartialPayments)
{
  // Without the app's till setting, the till expected below can only come from the partial
  // payment.
  Exec("delete from configuracao2");
  Exec("delete from pagamentoparcial; delete from movimentoacumulado; delete from funcionario where codfuncionario = 6; "
       "delete from vendedor where codvendedor in (3, 4); delete from cliente where codcliente = 1");
  Exec("insert into funcionario (codfuncionario, usuario, senha, nome, administrador, inativo) values "
       "(6, 'beto', 'x', 'Beto', false, false)");
  Exec("insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario) values (12, 1, 6)");
  Exec("insert into vendedor (codvendedor, nome) values (3, ' Rui '), (4, 'Lia')");
  Exec("insert into cliente (codcliente, razaosocialnome) values (1, 'Maria Cliente')");
  // Table 9 holds order 72 of waiter 3; order 71, of seller 4, is the one reported.
  Exec("insert into pedido (codpedido, codmesa, codvendedor, codcliente, nomecliente2, nomemesacliente, fechado, "
       "cancelado) values (71, 9, 4, 1, 'Ped2', 'Balcao X', true, false), (72, 9, 3, null, '', '', false, false)");
  // The table's current order is 72, not the reported 71. The waiter is found through it: 72 has
  // seller 3, so Rui is expected although order 71 has seller 4.
  Exec("insert into mesa (codmesa, nome, codpedido, nomecliente, nomecliente2) values (9, '9', 72, 'Joana ', 'Mesa2')");
  Exec("insert into produtopedido (sequencia, codpedido, codproduto, quantidade, valortotal, valorunitario, situacao, "
       "sequenciaacrescimo, imei) values (1, 71, 1, 1, 10, 10, 'Válido', 0, 'LINHA1')");
  // This payment is the one source of the till, the shift and the device of the movement. Its
  // device and description are padded to show the trimming, and '2x' gives the instalment number
  // 2.
  Exec("insert into pagamentoparcial (codpedido, codformapagamento, descformapgto, valorpago, troco, cancelado, "
       "codcaixa, codmovimentoacumulado, imei, pay_parcelas) values "
       "(71, 1, ' Dinheiro ', 10, 0, false, 1, 12, ' POS7 ', '2x')");
  // The cases build on one another: each statement removes the source that won before, and nothing
  // is put back. Their order is therefore the order of precedence, and a case cannot be moved or
  // run alone.
  struct Caso {
    const char* nome;
    const char* ajuste; // SQL statements before the build
    const char* cliente;
  } casos[] = {
      {"the order's customer", "", "Maria Cliente"},
      {"the name typed at the table", "update pedido set codcliente = null where codpedido = 71", "Mesa2"},
      {"the name typed in the order", "update mesa set nomecliente2 = ' ' where codmesa = 9", "Ped2"},
      {"the table's customer, as typed", "update pedido set nomecliente2 = null where codpedido = 71", "Joana "},
      {"the order's table customer", "update mesa set nomecliente = '' where codmesa = 9", "Balcao X"},
  };
  for (const Caso& c : casos) {
    // The first case has an empty statement, which is skipped: it checks the rows as they were
    // inserted.
    if (*c.ajuste) Exec(QString::fromUtf8(c.ajuste));
    auto p = MontaPayloadMesa(9, 71, QStringLiteral("FINALIZACAO"));
    const TDashboardMovimento& m = *p->Movimento;
    // The table's customer is expected with the blank at its end, "Joana ", while the waiter's
    // name stored as ' Rui ' is expected trimmed.
    EXPECT_EQ(m.Cliente, QString::fromUtf8(c.cliente)) << c.nome;
    EXPECT_EQ(m.Cod_funcionario.GetValueOrDefault(), 3) << c.nome;
    EXPECT_EQ(m.Funcionario, QStringLiteral("Rui")) << c.nome;
    EXPECT_EQ(m.Cod_caixa.GetValueOrDefault(), 1) << c.nome;
    EXPECT_EQ(m.Cod_movimento_acumulado.GetValueOrDefault(), 12) << c.nome;
    EXPECT_EQ(m.Imei, QStringLiteral("POS7")) << c.nome;
    EXPECT_EQ(m.Status_movimento, QStringLiteral("FECHADA")) << c.nome;
    ASSERT_EQ(p->Pagamentos.Count(), 1) << c.nome;
    const TDashboardMovimentoPgto& g = p->Pagamentos[0];
    EXPECT_EQ(g.Descricao_forma_pagamento, QStringLiteral("Dinheiro")) << c.nome;
    EXPECT_EQ(g.Numero_parcela.GetValueOrDefault(), 2) << c.nome;
    EXPECT_EQ(g.Cod_funcionario.GetValueOrDefault(), 3) << c.nome;
    EXPECT_EQ(g.Funcionario, QStringLiteral("Rui")) << c.nome;
    EXPECT_EQ(g.Imei, QStringLiteral("POS7")) << c.nome;
    ASSERT_EQ(p->Itens.Count(), 1) << c.nome;
    // The line has a device of its own and keeps it, though the movement reports the payment's.
    EXPECT_EQ(p->Itens[0].Imei, QStringLiteral("LINHA1")) << c.nome;
    // A line of no seller of its own names the movement's waiter.
    EXPECT_EQ(p->Itens[0].Cod_funcionario.GetValueOrDefault(), 3) << c.nome;
    EXPECT_EQ(p->Itens[0].Funcionario, QStringLiteral("Rui")) << c.nome;
  }
  // A line's seller of a blank name: the movement's waiter by name, the seller by code.
  Exec("delete from vendedor where codvendedor = 7; insert into vendedor (codvendedor, nome) values (7, '  ')");
  // The line gets a seller whose name is just blanks. Code and name are then chosen separately:
  // the code 7 is the line's and the name Rui the movement's.
  Exec("update produtopedido set codvendedor = 7 where codpedido = 71");
  {
    auto b = MontaPayloadMesa(9, 71, QStringLiteral("FINALIZACAO"));
    ASSERT_EQ(b->Itens.Count(), 1);
    EXPECT_EQ(b->Itens[0].Cod_funcionario.GetValueOrDefault(), 7);
    EXPECT_EQ(b->Itens[0].Funcionario, QStringLiteral("Rui"));
  }
  // The line is left without a seller again, so the next builds do not depend on seller 7.
  Exec("update produtopedido set codvendedor = null where codpedido = 71");
  // A table without its row: the order's seller, no waiter's name, the line's device once no payment has one.
  Exec("update pagamentoparcial set imei = ''");
  // Table 99 has no row, so there is no current order to lead to waiter 3, and the order's own
  // seller 4 is reported. With the payment's device emptied, the line's is next.
  auto p = MontaPayloadMesa(99, 71, QStringLiteral("FINALIZACAO"));
  EXPECT_EQ(p->Movimento->Cod_funcionario.GetValueOrDefault(), 4);
  EXPECT_TRUE(p->Movimento->Funcionario.isEmpty());
  EXPECT_EQ(p->Movimento->Imei, QStringLiteral("LINHA1"));
  EXPECT_EQ(p->Movimento->Cod_mesa.GetValueOrDefault(), 9) << "the order's own table";

  // Cancelled with a reason: the reason as remarks, the closing time as the cancellation's.
  Exec("update pedido set cancelado = true, fechado = false, motivocancelamentopedido = 'Erro de lançamento', "
       "localizacao = 'Varanda', datahorafechamento = timestamp '2025-03-03 16:00:00' where codpedido = 71");
  // The order's closed flag is false, yet a cancelled order has to be reported as closed. The
  // closing time was stored in the same update and serves as the cancellation date too.
  auto c = MontaPayloadMesa(9, 71, QStringLiteral("CANCELAMENTO"));
  EXPECT_EQ(c->Movimento->Status_movimento, QStringLiteral("CANCELADA"));
  EXPECT_TRUE(c->Movimento->Fechado.GetValueOrDefault());
  EXPECT_EQ(c->Movimento->Observacoes, QStringLiteral("Erro de lançamento"));
  ASSERT_TRUE(c->Movimento->Data_cancelamento.HasValue());
  EXPECT_EQ(c->Movimento->Data_cancelamento.Value().Val, c->Movimento->Data_fechamento.Value().Val);
}

// Code 1 is a waiter, seller and table like any other: the table's waiter, the line's seller and the order's table.
TEST_F(Montagem, WaiterSellerAndTableOfCodeOne)
{
  // Both sellers are removed and made anew, as SetUp leaves vendedor alone.
  Exec("delete from vendedor where codvendedor in (1, 4)");
  Exec("insert into vendedor (codvendedor, nome) values (1, 'Ana'), (4, 'Lia')");
  // Table 5 holds order 82 of waiter 1; order 81, of table 1 and seller 4, is reported for table 5.
  Exec("insert into pedido (codpedido, codmesa, codvendedor, fechado, cancelado) values "
       "(81, 1, 4, true, false), (82, 5, 1, false, false)");
  // The table points to order 82, so its waiter 1 is expected although the reported order 81 has
  // seller 4. Code 1 is used on purpose: it must not be mistaken for a value meaning none.
  Exec("insert into mesa (codmesa, nome, codpedido) values (5, '5', 82)");
  Exec("insert into produtopedido (sequencia, codpedido, codproduto, quantidade, valortotal, valorunitario, situacao, "
       "sequenciaacrescimo, codvendedor) values (1, 81, 1, 1, 10, 10, 'Válido', 0, 1)");
  auto a = MontaPayloadMesa(5, 81, QStringLiteral("ATUALIZACAO"));
  EXPECT_EQ(a->Movimento->Cod_funcionario.GetValueOrDefault(), 1);
  EXPECT_EQ(a->Movimento->Funcionario, QStringLiteral("Ana"));
  // The order's own table 1 wins over the table 5 that the builder was called with.
  EXPECT_EQ(a->Movimento->Cod_mesa.GetValueOrDefault(), 1);
  // In the first build the movement and the line both had seller 1. With the table's waiter
  // changed to 4, the line's 1 can only be its own.
  Exec("update pedido set codvendedor = 4 where codpedido = 82");
  auto b = MontaPayloadMesa(5, 81, QStringLiteral("ATUALIZACAO"));
  EXPECT_EQ(b->Movimento->Cod_funcionario.GetValueOrDefault(), 4);
  ASSERT_EQ(b->Itens.Count(), 1);
  EXPECT_EQ(b->Itens[0].Cod_funcionario.GetValueOrDefault(), 1);
}

// The extras of a table order: the table's own details, each of its customer texts and its people count
// falling back to the order's; and those of a partial payment, key by key.
TEST_F(Montagem, TheExtrasOfATableOrderAndItsPartialPayment)
{
  Exec("delete from pagamentoparcial");
  // Table 10 holds order 74, of nobody counted; order 73 is the one reported.
  Exec("insert into pedido (codpedido, codmesa, nomemesacliente, nomecliente2, telefonecliente, numpessoas, qtdrodizio, "
       "localizacao) values (73, 10, 'Ana Mesa', 'Ana2', '4199', 3, 2, 'Varanda'), (74, 10, '', '', '', 0, 0, '')");
  // The customer texts of the table are empty or blank, and its current order 74 counts 0 people.
  // Each of these has to be taken from the reported order 73 instead.
  Exec("insert into mesa (codmesa, nome, status, codpedido, fecharmesa, nomecliente, nomecliente2, telefonecliente) "
       "values (10, '10', 'OCUPADA', 74, true, '', ' ', '')");
  // Of the payment's text keys just two are filled, so the others are expected as empty texts and
  // the app codes as 0.
  Exec("insert into pagamentoparcial (codpedido, codformapagamento, descformapgto, valorpago, troco, cancelado, "
       "pay_tipo, pix_txid) values (73, 1, 'Dinheiro', 10, 0, false, 'PIX', 'tx9')");
  // The part of the extras that comes from the table's own row. It stays the same in the three
  // comparisons of this test, while the part after it changes.
  const QString base = QStringLiteral(R"({"codmesa":10,"nome_mesa":"10","status_mesa":"OCUPADA","fecharmesa":true,)");
  // This payload is kept and used again further down for the status checks, after the table's row
  // has been changed; it holds what was read at this point.
  auto p = MontaPayloadMesa(10, 73, QStringLiteral("FINALIZACAO"));
  EXPECT_EQ(p->Movimento->Extras,
            base + QStringLiteral(R"("nome_mesa_cliente":"Ana Mesa","nome_cliente2":"Ana2","telefone_cliente":"4199",)"
                                  R"("numpessoas":3,"qtdrodizio":2,"localizacao":"Varanda"})"));
  ASSERT_EQ(p->Pagamentos.Count(), 1);
  EXPECT_EQ(p->Pagamentos[0].Extras,
            QStringLiteral(R"({"codpagamentoparcial":%1,"codapp":0,"codmovimentoapp":0,"sequenciaapp":0,"pay_tipo":"PIX",)"
                           R"("pay_cnpj":"","pay_cartao":"","pay_atk":"","pix_psp":"","pix_chave":"","pix_pagador":"",)"
                           R"("pix_pagador_documento":"","pix_endtoendid":"","pix_txid":"tx9"})")
                .arg(p->Pagamentos[0].Sequencia.GetValueOrDefault()));

  // Blank texts at the table are as good as none.
  Exec("update mesa set nomecliente = '  ', telefonecliente = ' ' where codmesa = 10");
  EXPECT_EQ(MontaPayloadMesa(10, 73, QStringLiteral("FINALIZACAO"))->Movimento->Extras,
            base + QStringLiteral(R"("nome_mesa_cliente":"Ana Mesa","nome_cliente2":"Ana2","telefone_cliente":"4199",)"
                                  R"("numpessoas":3,"qtdrodizio":2,"localizacao":"Varanda"})"));

  // An order neither closed nor cancelled is open.
  EXPECT_EQ(p->Movimento->Status_movimento, QStringLiteral("ABERTA"));
  ASSERT_TRUE(p->Movimento->Fechado.HasValue());
  EXPECT_FALSE(p->Movimento->Fechado.Value());
  EXPECT_TRUE(p->Movimento->Data_snapshot.HasValue());

  // Now the table has texts of its own and its current order counts 5 people, so these replace the
  // values of order 73. The rodízio count and the place have no such source and stay as they were.
  Exec("update mesa set nomecliente = 'Bruno', nomecliente2 = 'Bruno2', telefonecliente = '4188' where codmesa = 10");
  Exec("update pedido set numpessoas = 5 where codpedido = 74");
  // A first payment without a till or a device gives neither: the next one that has them does.
  Exec("insert into pagamentoparcial (codpedido, codformapagamento, descformapgto, valorpago, troco, cancelado, "
       "codcaixa, imei) values (73, 1, 'Dinheiro', 2, 0, false, 2, ' POS3 ')");
  auto t = MontaPayloadMesa(10, 73, QStringLiteral("FINALIZACAO"));
  EXPECT_EQ(t->Movimento->Extras,
            base + QStringLiteral(R"("nome_mesa_cliente":"Bruno","nome_cliente2":"Bruno2","telefone_cliente":"4188",)"
                                  R"("numpessoas":5,"qtdrodizio":2,"localizacao":"Varanda"})"));
  EXPECT_EQ(t->Movimento->Cod_caixa.GetValueOrDefault(), 2);
  EXPECT_EQ(t->Movimento->Imei, QStringLiteral("POS3"));
  // One payment per partial payment, in the list's order.
  ASSERT_EQ(t->Pagamentos.Count(), 2);
  // The two amounts are compared as one list, so a wrong order fails as well as a wrong value. 10
  // was stored first and 2 second.
  EXPECT_EQ(QStringList({QString::number(t->Pagamentos[0].Valor_pago.GetValueOrDefault()),
                         QString::number(t->Pagamentos[1].Valor_pago.GetValueOrDefault())}),
            QStringList({"10", "2"}));
  // A later payment with a till and a device of its own changes neither: the first that has them gives them.
  Exec("insert into pagamentoparcial (codpedido, codformapagamento, descformapgto, valorpago, troco, cancelado, "
       "codcaixa, imei) values (73, 1, 'Dinheiro', 3, 0, false, 5, 'POS4')");
  // The first payment still has neither till nor device. Till 2 and POS3 come from the second, and
  // the third, with till 5 and POS4, must not replace them.
  auto u = MontaPayloadMesa(10, 73, QStringLiteral("FINALIZACAO"));
  EXPECT_EQ(u->Movimento->Cod_caixa.GetValueOrDefault(), 2);
  EXPECT_EQ(u->Movimento->Imei, QStringLiteral("POS3"));
}

// A partial payment's extras, key by key, each key with a value of its own.
TEST_F(Montagem, APartialPaymentsExtrasKeyByKey)
{
  // The expected text below reads the payment's code without a condition, so this test's row has
  // to be the only one in the table.
  Exec("delete from pagamentoparcial");
  Exec("insert into pedido (codpedido, codmesa) values (77, 0)");
  // Numbers 21, 22 and 23 and a different text for each text column: a key that reads its
  // neighbour's column would show at once.
  Exec("insert into pagamentoparcial (codpedido, codformapagamento, descformapgto, valorpago, troco, cancelado, "
       "codapp, codmovimentoapp, sequenciaapp, pay_tipo, pay_cnpj, pay_cartao, pay_atk, pix_psp, pix_chave, "
       "pix_pagador, pix_pagador_documento, pix_endtoendid, pix_txid) values (77, 1, 'Pix', 10, 0, false, 21, 22, "
       "23, 'tipo', 'cnpj', 'cartao', 'atk', 'psp', 'chave', 'pagador', 'documento', 'e2e', 'txid')");
  auto p = MontaPayloadMesa(12, 77, QStringLiteral("FINALIZACAO"));
  ASSERT_EQ(p->Pagamentos.Count(), 1);
  EXPECT_EQ(p->Pagamentos[0].Extras,
            QStringLiteral(R"({"codpagamentoparcial":%1,"codapp":21,"codmovimentoapp":22,"sequenciaapp":23,)"
                           R"("pay_tipo":"tipo","pay_cnpj":"cnpj","pay_cartao":"cartao","pay_atk":"atk",)"
                           R"("pix_psp":"psp","pix_chave":"chave","pix_pagador":"pagador",)"
                           R"("pix_pagador_documento":"documento","pix_endtoendid":"e2e","pix_txid":"txid"})")
                .arg(Numero("select codpagamentoparcial from pagamentoparcial")));
}

// The extras of a delivery and of its line, key by key: the line carries the delivery's status.
TEST_F(Montagem, TheExtrasOfADeliveryAndItsLine)
{
  Exec("delete from produtoentrega; delete from entrega");
  // The status is stored in mixed case. The line and its extras are expected to carry it exactly
  // so, and not in the capitals used for the movement's own status.
  Exec("insert into entrega (codentrega, codcliente, codcaixa, codpedidoapp, tipo, status, ficha, fichaapp) "
       "values (57, 2, 1, 4, 'entrega', 'Em Rota', false, false)");
  Exec("insert into produtoentrega (sequencia, codentrega, codproduto, quantidade, valortotal, valorunitario, "
       "sequenciaacrescimo, cancelado, codapp, codpedidoapp, sequenciaapp) values (1, 57, 1, 1, 10, 10, 0, false, 8, 4, 2)");
  auto p = MontaPayloadEntrega(57, QStringLiteral("FINALIZACAO"));
  // A delivery without a delivery person or an address still has both keys, with empty texts.
  EXPECT_EQ(p->Movimento->Extras, QStringLiteral(R"({"codentrega":57,"codpedidoapp":4,"codmovimentoapp":0,"ficha":false,)"
                                                 R"("fichaapp":false,"ingressoapp":false,"entregador":"","endereco":""})"));
  ASSERT_EQ(p->Itens.Count(), 1);
  EXPECT_EQ(p->Itens[0].Situacao, QStringLiteral("Em Rota"));
  EXPECT_EQ(p->Itens[0].Extras, QStringLiteral(R"({"codapp":8,"codpedidoapp":4,"sequenciaapp":2,"sequenciaacrescimo":0,)"
                                               R"("qtdficha":0,"statusentrega":"Em Rota"})"));

  // With a delivery person, the customer's address and a product counted in tokens.
  Exec("delete from funcionario where codfuncionario = 7");
  Exec("insert into funcionario (codfuncionario, usuario, senha, nome, administrador, inativo) values "
       "(7, 'caio', 'x', 'Caio Moto', false, false)");
  // Street, number and district are joined into one text in the movement's extras: "Rua A, 10 -
  // Centro".
  Exec("update cliente set logradouro = 'Rua A', numero = '10', bairro = 'Centro' where codcliente = 2");
  Exec("update entrega set codfuncionarioentrega = 7, codmovimentoapp = 6, fichaapp = true where codentrega = 57");
  // The token count belongs to the product, so the line is untouched and its qtdficha still
  // changes from 0 to 3 in the next build.
  Exec("update produto set qtdficha = 3 where codproduto = 1");
  auto d = MontaPayloadEntrega(57, QStringLiteral("FINALIZACAO"));
  EXPECT_EQ(d->Movimento->Extras, QStringLiteral(R"({"codentrega":57,"codpedidoapp":4,"codmovimentoapp":6,"ficha":false,)"
                                                 R"("fichaapp":true,"ingressoapp":false,"entregador":"Caio Moto",)"
                                                 R"("endereco":"Rua A, 10 - Centro"})"));
  ASSERT_EQ(d->Itens.Count(), 1);
  EXPECT_EQ(d->Itens[0].Extras, QStringLiteral(R"({"codapp":8,"codpedidoapp":4,"sequenciaapp":2,"sequenciaacrescimo":0,)"
                                               R"("qtdficha":3,"statusentrega":"Em Rota"})"));
}

// A delivery's and a table order's movement, column by column, and their partial payments, whose operator is
// the one logged in at the station when there is one (the movement's otherwise).
TEST_F(Montagem, TheMovementColumnsOfADeliveryAndATableOrder)
{
  // The payments and lines go before the deliveries, and the shifts before the employees, so that
  // a row is gone before the one it refers to.
  Exec("delete from pagamentoparcial; delete from produtoentrega; delete from entrega; delete from movimentoacumulado; "
       "delete from funcionario where codfuncionario in (5, 6)");
  Exec("insert into funcionario (codfuncionario, usuario, senha, nome, administrador, inativo) values "
       "(5, 'ana', 'x', ' Ana ', false, false), (6, 'beto', 'x', 'Beto', false, false)");
  Exec("insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario) values (12, 1, 5)");
  // The delivery and the table order below both need a sale to point to, and its code is compared
  // in Cod_venda.
  const int v = Venda();
  // Each amount and code differs from its neighbours: app order 9 becomes the local code and
  // delivery 58 the server code. The fee of 4 is reported by itself and once more inside the
  // surcharge, 4 + 1 = 5.
  Exec("insert into entrega (codentrega, codcliente, codcaixa, codfuncionario, codpedidoapp, codmovimentoacumulado, "
       "codvenda, sequencia, tipo, status, ficha, datahorasolicitacao, datahorafechamento, totalprodutos, taxaentrega, "
       "acrescimoentrega, descontoentrega, taxatotalgeral, troco, observacoes) values (58, 2, 1, 5, 9, 12, :v, 3, "
       "'entrega', 'Aberta', false, timestamp '2025-03-03 12:00:00', timestamp '2025-03-03 13:00:00', 20, 4, 1, 2, 23, "
       "7, 'Sem cebola')",
       {{"v", v}});
  Exec("insert into pagamentoparcial (codentrega, codformapagamento, descformapgto, valorpago, troco, cancelado) "
       "values (58, 1, 'Dinheiro', 30, 7, false)");
  Exec("insert into produtoentrega (sequencia, codentrega, codproduto, quantidade, valortotal, valorunitario, "
       "sequenciaacrescimo, cancelado, imei) values (1, 58, 1, 1, 10, 10, 0, false, ' ')");
  // Gives an empty text for an empty date, so that a missing date shows as a plain mismatch.
  // Minutes are enough, as the times stored here have no seconds.
  const auto data = [](const auto& d) {
    return d.HasValue() ? bv::ToQDateTime(d.Value()).toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
  };
  auto e = MontaPayloadEntrega(58, QStringLiteral(" finalizacao "));
  const TDashboardMovimento& m = *e->Movimento;
  EXPECT_EQ(m.Operacao, QStringLiteral("FINALIZACAO"));
  EXPECT_TRUE(m.Ecf.isEmpty()) << "a delivery has no receipt printer's number";
  EXPECT_EQ(m.Cod_movimento_app.GetValueOrDefault(), 9);
  EXPECT_EQ(m.Cod_movimento_acumulado.GetValueOrDefault(), 12);
  EXPECT_EQ(m.Cod_caixa.GetValueOrDefault(), 1);
  EXPECT_EQ(m.Cod_funcionario.GetValueOrDefault(), 5);
  // The employee's name is expected with its blanks for a delivery, whereas a sale trims it.
  EXPECT_EQ(m.Funcionario, QStringLiteral(" Ana "));
  EXPECT_EQ(m.Cod_cliente.GetValueOrDefault(), 2);
  EXPECT_EQ(m.Cliente, QStringLiteral("Cliente da Entrega"));
  EXPECT_EQ(m.Cod_movimento_local, QStringLiteral("9"));
  EXPECT_EQ(m.Cod_movimento_servidor, QStringLiteral("58"));
  EXPECT_EQ(m.Cod_venda.GetValueOrDefault(), v);
  EXPECT_FALSE(m.Cod_mesa.HasValue());
  EXPECT_FALSE(m.Cod_pedido.HasValue());
  EXPECT_EQ(m.Sequencia.GetValueOrDefault(), 3);
  EXPECT_EQ(data(m.Data_abertura), QStringLiteral("2025-03-03 12:00"));
  EXPECT_EQ(data(m.Data_fechamento), QStringLiteral("2025-03-03 13:00"));
  EXPECT_FALSE(m.Data_cancelamento.HasValue());
  EXPECT_EQ(m.Total_produtos.GetValueOrDefault(), 20.0);
  EXPECT_EQ(m.Taxa_entrega.GetValueOrDefault(), 4.0);
  EXPECT_EQ(m.Acrescimo.GetValueOrDefault(), 5.0);
  EXPECT_EQ(m.Desconto.GetValueOrDefault(), 2.0);
  EXPECT_EQ(m.Total_geral.GetValueOrDefault(), 23.0);
  EXPECT_EQ(m.Troco.GetValueOrDefault(), 7.0);
  EXPECT_EQ(m.Observacoes, QStringLiteral("Sem cebola"));
  ASSERT_EQ(e->Pagamentos.Count(), 1);
  // Nobody is logged in at this point, so the payment takes the movement's operator. The last
  // block of the test builds the same delivery with someone logged in.
  EXPECT_EQ(e->Pagamentos[0].Cod_funcionario.GetValueOrDefault(), 5);
  EXPECT_EQ(e->Pagamentos[0].Funcionario, QStringLiteral(" Ana "));
  // A line and a payment without a device of their own take the movement's; a delivery's item names the
  // movement's operator.
  EXPECT_EQ(m.Imei, QStringLiteral("CAIXA1"));
  EXPECT_EQ(e->Pagamentos[0].Imei, m.Imei);
  ASSERT_EQ(e->Itens.Count(), 1);
  EXPECT_EQ(e->Itens[0].Imei, m.Imei);
  EXPECT_EQ(e->Itens[0].Cod_funcionario.GetValueOrDefault(), 5);
  EXPECT_EQ(e->Itens[0].Funcionario, QStringLiteral(" Ana "));
  // A customer without a name: an empty one.
  Exec("insert into cliente (codcliente, razaosocialnome) values (3, null) on conflict (codcliente) do update "
       "set razaosocialnome = null");
  // The customer exists and keeps his code, but has a null name. That gives an empty text, not the
  // "Consumidor Final" of a sale.
  Exec("update entrega set codcliente = 3 where codentrega = 58");
  auto s = MontaPayloadEntrega(58, QStringLiteral("FINALIZACAO"));
  EXPECT_EQ(s->Movimento->Cod_cliente.GetValueOrDefault(), 3);
  EXPECT_TRUE(s->Movimento->Cliente.isEmpty());
  // Customer 2 is put back for the build at the end of the test, which uses this delivery again.
  Exec("update entrega set codcliente = 2 where codentrega = 58");

  // Opening and closing are given as full times, and the amounts 40, 4, 3, 41 and 9 differ so that
  // each can be told apart in the movement.
  Exec("insert into pedido (codpedido, codmesa, codvenda, datahoraabertura, datahorafechamento, valortotalproduto, "
       "acrescimo, descontopedido, valortotalnf, troco, fechado, cancelado) values (75, 11, :v, "
       "timestamp '2025-03-03 18:00:00', timestamp '2025-03-03 19:30:00', 40, 4, 3, 41, 9, true, false)",
       {{"v", v}});
  // Of seller 4; its line names no seller and no device. A reason typed on an order not cancelled is no remark.
  Exec("update pedido set codvendedor = 4, motivocancelamentopedido = 'Desistiu', localizacao = 'Salao' "
       "where codpedido = 75");
  Exec("insert into produtopedido (sequencia, codpedido, codproduto, quantidade, valortotal, valorunitario, situacao, "
       "sequenciaacrescimo, imei) values (1, 75, 1, 1, 10, 10, 'Válido', 0, '')");
  auto t = MontaPayloadMesa(11, 75, QStringLiteral("FINALIZACAO"));
  const TDashboardMovimento& n = *t->Movimento;
  EXPECT_TRUE(n.Ecf.isEmpty()) << "nor has a table order";
  // A table order has no code from the app and no sequence, and both stay empty. Its local and
  // server codes are the order's own number, written as text.
  EXPECT_FALSE(n.Cod_movimento_app.HasValue());
  EXPECT_FALSE(n.Sequencia.HasValue());
  EXPECT_EQ(n.Cod_movimento_local, QStringLiteral("75"));
  EXPECT_EQ(n.Cod_movimento_servidor, QStringLiteral("75"));
  EXPECT_EQ(n.Cod_pedido.GetValueOrDefault(), 75);
  EXPECT_EQ(n.Cod_mesa.GetValueOrDefault(), 11);
  EXPECT_EQ(n.Cod_venda.GetValueOrDefault(), v);
  EXPECT_EQ(data(n.Data_abertura), QStringLiteral("2025-03-03 18:00"));
  EXPECT_EQ(data(n.Data_fechamento), QStringLiteral("2025-03-03 19:30"));
  EXPECT_FALSE(n.Data_cancelamento.HasValue());
  EXPECT_EQ(n.Total_produtos.GetValueOrDefault(), 40.0);
  // A table order has no delivery fee, yet the field is expected as a stored 0 and not as empty.
  ASSERT_TRUE(n.Taxa_entrega.HasValue());
  EXPECT_EQ(n.Taxa_entrega.Value(), 0.0);
  EXPECT_EQ(n.Acrescimo.GetValueOrDefault(), 4.0);
  EXPECT_EQ(n.Desconto.GetValueOrDefault(), 3.0);
  EXPECT_EQ(n.Total_geral.GetValueOrDefault(), 41.0);
  EXPECT_EQ(n.Troco.GetValueOrDefault(), 9.0);
  EXPECT_TRUE(n.Fechado.GetValueOrDefault());
  EXPECT_FALSE(n.Cancelado.GetValueOrDefault());
  EXPECT_EQ(n.Observacoes, QStringLiteral("Salao"));
  ASSERT_EQ(t->Itens.Count(), 1);
  EXPECT_EQ(n.Cod_funcionario.GetValueOrDefault(), 4);
  EXPECT_EQ(t->Itens[0].Cod_funcionario.GetValueOrDefault(), 4) << "the movement's";
  EXPECT_EQ(t->Itens[0].Imei, n.Imei);
  // The check before this one would pass if both devices were empty, so the movement's is also
  // required to have some text.
  EXPECT_FALSE(n.Imei.isEmpty());

  // Beto logged in at the station.
  {
    // As in the sale's test, the station exists while dm lives, and opening QFuncionario with code
    // 6 logs Beto in.
    TDM1 dm;
    bvtest::SetCoordinates(dm.ZConnection1, bvtest::PgSchema());
    dm.ZConnection1.Connect();
    dm.QFuncionario.ParamByName(QStringLiteral("codfuncionario")).SetAsInteger(6);
    dm.QFuncionario.Open();
    auto l = MontaPayloadEntrega(58, QStringLiteral("FINALIZACAO"));
    // The movement keeps the delivery's own operator 5 while its payment takes 6: the login
    // affects who took the money, not who made the delivery.
    EXPECT_EQ(l->Movimento->Cod_funcionario.GetValueOrDefault(), 5);
    ASSERT_EQ(l->Pagamentos.Count(), 1);
    EXPECT_EQ(l->Pagamentos[0].Cod_funcionario.GetValueOrDefault(), 6);
    EXPECT_EQ(l->Pagamentos[0].Funcionario, QStringLiteral("Beto"));
  }
  // Points the default connection back at the test's own, now that the data module has gone.
  bv::SetConexaoPadrao(&bvtest::banco::Conexao());
}

// The items of a delivery's and a table order's lines and a partial payment, column by column: a table line
// names its own seller when it has one, else the movement's.
TEST_F(Montagem, TheColumnsOfTheirLinesAndOfAPartialPayment)
{
  // The payment's code is read further down from the table as a whole, which works because the one
  // inserted by this test is the only row left.
  Exec("delete from pagamentoparcial; delete from vendedor where codvendedor = 4");
  Exec("insert into vendedor (codvendedor, nome) values (4, ' Lia ')");
  Exec("insert into entrega (codentrega, codcliente, codcaixa, tipo, status, ficha) "
       "values (59, 2, 1, 'entrega', 'Em Rota', false)");
  // The line is cancelled on a delivery that is not, so the flag expected on the item is its own.
  // No employee is set anywhere on the delivery, which leaves the item without one.
  Exec("insert into produtoentrega (sequencia, codentrega, codproduto, quantidade, valortotal, valorunitario, "
       "sequenciaacrescimo, cancelado, observacoes) values (2, 59, 1, 3, 7.5, 2.5, 0, true, 'sem sal')");
  // The instalment text 'a vista' holds no digit. It leads to an empty instalment number, not to 0
  // or 1.
  Exec("insert into pagamentoparcial (codentrega, codformapagamento, descformapgto, valorpago, troco, cancelado, "
       "datahorainsercao, nomepagador, pay_nsu, pay_bandeira, pay_tipo_operacao, pay_documentovinculado, tef, "
       "pay_parcelas) values (59, 1, 'Cartao', 20, 1.5, true, timestamp '2025-03-03 14:10:00', 'Fulano', '123', "
       "'VISA', 'CREDITO', 'DOC1', true, 'a vista')");
  const auto data = [](const auto& d) {
    return d.HasValue() ? bv::ToQDateTime(d.Value()).toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
  };
  auto e = MontaPayloadEntrega(59, QStringLiteral("FINALIZACAO"));
  ASSERT_EQ(e->Itens.Count(), 1);
  const TDashboardMovimentoItem& i = e->Itens[0];
  EXPECT_EQ(i.Sequencia.GetValueOrDefault(), 2);
  EXPECT_EQ(i.Cod_produto.GetValueOrDefault(), 1);
  EXPECT_EQ(i.Cod_grupo.GetValueOrDefault(), 1);
  EXPECT_EQ(i.Grupo, QStringLiteral("Bebidas"));
  EXPECT_EQ(i.Descricao, QStringLiteral("Suco"));
  EXPECT_EQ(i.Quantidade.GetValueOrDefault(), 3.0);
  EXPECT_EQ(i.Valor_unitario.GetValueOrDefault(), 2.5);
  EXPECT_EQ(i.Valor_total.GetValueOrDefault(), 7.5);
  // Lines of a delivery have no discount here, and this one has no add-on, but both fields have to
  // be present with 0.
  ASSERT_TRUE(i.Desconto.HasValue());
  EXPECT_EQ(i.Desconto.Value(), 0.0);
  ASSERT_TRUE(i.Acrescimo.HasValue());
  EXPECT_EQ(i.Acrescimo.Value(), 0.0);
  EXPECT_EQ(i.Observacao, QStringLiteral("sem sal"));
  EXPECT_EQ(i.Situacao, QStringLiteral("Em Rota"));
  EXPECT_TRUE(i.Cancelado.GetValueOrDefault());
  EXPECT_FALSE(i.Cod_funcionario.HasValue());
  EXPECT_TRUE(i.Unidade.isEmpty());

  ASSERT_EQ(e->Pagamentos.Count(), 1);
  const TDashboardMovimentoPgto& g = e->Pagamentos[0];
  EXPECT_EQ(g.Sequencia.GetValueOrDefault(), Numero("select codpagamentoparcial from pagamentoparcial"));
  EXPECT_EQ(g.Cod_forma_pagamento.GetValueOrDefault(), 1);
  EXPECT_EQ(g.Descricao_forma_pagamento, QStringLiteral("Cartao"));
  EXPECT_EQ(g.Valor_pago.GetValueOrDefault(), 20.0);
  EXPECT_EQ(g.Troco.GetValueOrDefault(), 1.5);
  EXPECT_EQ(data(g.Data_pagamento), QStringLiteral("2025-03-03 14:10"));
  EXPECT_TRUE(g.Cancelado.GetValueOrDefault());
  EXPECT_EQ(g.Nome_pagador, QStringLiteral("Fulano"));
  EXPECT_EQ(g.Nsu, QStringLiteral("123"));
  EXPECT_EQ(g.Bandeira, QStringLiteral("VISA"));
  EXPECT_EQ(g.Tipo_operacao, QStringLiteral("CREDITO"));
  EXPECT_EQ(g.Documento_vinculado, QStringLiteral("DOC1"));
  EXPECT_TRUE(g.Tef.GetValueOrDefault());
  EXPECT_FALSE(g.Numero_parcela.HasValue()) << "no number in the instalments";
  EXPECT_FALSE(g.Data_vencimento.HasValue());

  Exec("insert into pedido (codpedido, codmesa) values (76, 0)");
  // The total of 9 is passed on as stored and the unit price stays 5; a table line's amounts are
  // not worked out again as a sale's are. The second line has no seller, and as the order has none
  // either, its code stays empty.
  Exec("insert into produtopedido (sequencia, codpedido, codproduto, quantidade, valortotal, valorunitario, desconto, "
       "acrescimo, situacao, sequenciaacrescimo, codvendedor, observacoes) values "
       "(1, 76, 1, 2, 9, 5, 1, 0.5, 'Válido', 0, 4, 'bem passado'), (2, 76, 1, 1, 5, 5, 0, 0, 'Válido', 0, null, '')");
  auto t = MontaPayloadMesa(12, 76, QStringLiteral("FINALIZACAO"));
  ASSERT_EQ(t->Itens.Count(), 2);
  const TDashboardMovimentoItem& a = t->Itens[0];
  EXPECT_EQ(a.Sequencia.GetValueOrDefault(), 1);
  EXPECT_EQ(a.Cod_produto.GetValueOrDefault(), 1);
  EXPECT_EQ(a.Cod_grupo.GetValueOrDefault(), 1);
  EXPECT_EQ(a.Grupo, QStringLiteral("Bebidas"));
  EXPECT_EQ(a.Descricao, QStringLiteral("Suco"));
  EXPECT_EQ(a.Quantidade.GetValueOrDefault(), 2.0);
  EXPECT_EQ(a.Valor_unitario.GetValueOrDefault(), 5.0);
  EXPECT_EQ(a.Valor_total.GetValueOrDefault(), 9.0);
  EXPECT_EQ(a.Desconto.GetValueOrDefault(), 1.0);
  EXPECT_EQ(a.Acrescimo.GetValueOrDefault(), 0.5);
  EXPECT_EQ(a.Observacao, QStringLiteral("bem passado"));
  EXPECT_EQ(a.Situacao, QStringLiteral("Válido"));
  EXPECT_FALSE(a.Cancelado.GetValueOrDefault());
  EXPECT_EQ(a.Cod_funcionario.GetValueOrDefault(), 4);
  EXPECT_EQ(a.Funcionario, QStringLiteral("Lia"));
  EXPECT_TRUE(a.Unidade.isEmpty());
  // There is no partial payment, table row or seller on order 76 to name anyone, so the fallback
  // to the movement ends in an empty code and an empty name.
  EXPECT_FALSE(t->Itens[1].Cod_funcionario.HasValue()) << "the movement's, which has none";
  EXPECT_TRUE(t->Itens[1].Funcionario.isEmpty());
}

// The flags a delivery and a table order give as they stand are set also when false: the movement's
// cancellation, each item's and each partial payment's, and the payment's card client.
TEST_F(Montagem, FalseFlagsOfADeliveryAndATableOrderAreSet)
{
  Exec("delete from pagamentoparcial");
  Exec("insert into entrega (codentrega, codcliente, codcaixa, tipo, status, ficha) "
       "values (61, 2, 1, 'entrega', 'Aberta', false)");
  Exec("insert into produtoentrega (sequencia, codentrega, codproduto, quantidade, valortotal, valorunitario, "
       "sequenciaacrescimo, cancelado) values (1, 61, 1, 1, 10, 10, 0, false)");
  Exec("insert into pedido (codpedido, codmesa, cancelado, fechado) values (79, 0, false, false)");
  Exec("insert into produtopedido (sequencia, codpedido, codproduto, quantidade, valortotal, valorunitario, situacao, "
       "sequenciaacrescimo) values (1, 79, 1, 1, 10, 10, 'Válido', 0)");
  // A partial payment belongs to a delivery or to a table order, according to which of the two
  // codes is filled. Both get one here, with the two flags given as false.
  Exec("insert into pagamentoparcial (codentrega, codpedido, codformapagamento, descformapgto, valorpago, troco, "
       "cancelado, tef) values (61, null, 1, 'Dinheiro', 10, 0, false, false), "
       "(null, 79, 1, 'Dinheiro', 10, 0, false, false)");
  const auto e = MontaPayloadEntrega(61, QStringLiteral("FINALIZACAO"));
  const auto t = MontaPayloadMesa(12, 79, QStringLiteral("FINALIZACAO"));
  // The same checks run for both payloads through plain pointers. e and t own the objects and
  // outlive the loop, so the pointers stay valid.
  for (const auto* p : {e.get(), t.get()}) {
    const char* const kind = p == e.get() ? "delivery" : "table order";
    ASSERT_EQ(p->Itens.Count(), 1) << kind;
    ASSERT_EQ(p->Pagamentos.Count(), 1) << kind;
    const std::pair<const char*, const bv::Nullable<bool>*> falsos[] = {
        {"cancelado", &p->Movimento->Cancelado},
        {"item cancelado", &p->Itens[0].Cancelado},
        {"payment cancelado", &p->Pagamentos[0].Cancelado},
        {"payment tef", &p->Pagamentos[0].Tef}};
    // An empty flag would read as false through GetValueOrDefault, so the value's presence is
    // asserted before its content.
    for (const auto& [nome, valor] : falsos) {
      ASSERT_TRUE(valor->HasValue()) << kind << " " << nome;
      EXPECT_FALSE(valor->Value()) << kind << " " << nome;
    }
  }
}

// Padded texts are read trimmed (a line's device and group, a blank cancellation reason); a delivery's device
// is its line's before its payment's; a table order keeps its cancelled payments and takes its shift from the
// first of them.
TEST_F(Montagem, PaddedTextsDeviceOrderAndTheFirstPaymentOfAnOrder)
{
  // Leaves just the three payments inserted below, so that the first payment of the order is
  // known.
  Exec("delete from pagamentoparcial");
  Exec("update grupo set nomegrupo = ' Bebidas ' where codgrupo = 1");
  Exec("insert into entrega (codentrega, codcliente, codcaixa, tipo, status, ficha, imei) "
       "values (60, 2, 1, 'entrega', 'Aberta', false, '')");
  Exec("insert into produtoentrega (sequencia, codentrega, codproduto, quantidade, valortotal, valorunitario, "
       "sequenciaacrescimo, cancelado, imei) values (1, 60, 1, 1, 10, 10, 0, false, ' LIN8 ')");
  Exec("insert into pedido (codpedido, codmesa, cancelado, fechado, motivocancelamentopedido, localizacao) "
       "values (78, 0, true, false, '  ', 'Balcao')");
  Exec("insert into produtopedido (sequencia, codpedido, codproduto, quantidade, valortotal, valorunitario, situacao, "
       "sequenciaacrescimo, imei) values (1, 78, 1, 1, 10, 10, 'Válido', 0, ' LM3 ')");
  // One payment for the delivery and two for the order. The order's first is cancelled and has
  // shift 12, the second stands and has shift 13, so the reported shift shows which of them was
  // used. The delivery's payment has device 'PAG2', which must lose to the line's ' LIN8 '.
  Exec("insert into pagamentoparcial (codentrega, codpedido, codformapagamento, descformapgto, valorpago, troco, "
       "cancelado, codmovimentoacumulado, imei) values (60, null, 1, 'Dinheiro', 10, 0, false, 0, 'PAG2'), "
       "(null, 78, 1, 'Dinheiro', 4, 0, true, 12, ''), (null, 78, 1, 'Dinheiro', 6, 0, false, 13, '')");

  auto e = MontaPayloadEntrega(60, QStringLiteral("FINALIZACAO"));
  EXPECT_EQ(e->Movimento->Imei, QStringLiteral("LIN8"));
  ASSERT_EQ(e->Itens.Count(), 1);
  EXPECT_EQ(e->Itens[0].Imei, QStringLiteral("LIN8"));
  EXPECT_EQ(e->Itens[0].Grupo, QStringLiteral("Bebidas"));

  auto t = MontaPayloadMesa(12, 78, QStringLiteral("CANCELAMENTO"));
  const TDashboardMovimento& m = *t->Movimento;
  // The reason is made of blanks and therefore counts as none, which leaves the order's place as
  // the remark.
  EXPECT_EQ(m.Observacoes, QStringLiteral("Balcao"));
  EXPECT_EQ(m.Cod_movimento_acumulado.GetValueOrDefault(), 12);
  ASSERT_EQ(t->Pagamentos.Count(), 2);
  EXPECT_TRUE(t->Pagamentos[0].Cancelado.GetValueOrDefault());
  ASSERT_EQ(t->Itens.Count(), 1);
  EXPECT_EQ(t->Itens[0].Imei, QStringLiteral("LM3"));
  EXPECT_EQ(t->Itens[0].Grupo, QStringLiteral("Bebidas"));
  // No payment of the order has a device, so the line's, trimmed, goes into the key. A table
  // order's key has one code after the kind, a delivery's has two.
  EXPECT_EQ(m.Chave_integracao, kCnpj + QStringLiteral(":LM3:MESA:78"));
  // A payment of a blank device takes the movement's.
  Exec("update pagamentoparcial set imei = '  ' where codpedido = 78");
  // Blank texts differ from the empty ones stored before; both have to count as no device, for the
  // movement and for the payment.
  auto b = MontaPayloadMesa(12, 78, QStringLiteral("CANCELAMENTO"));
  ASSERT_EQ(b->Pagamentos.Count(), 2);
  EXPECT_EQ(b->Pagamentos[0].Imei, QStringLiteral("LM3"));
  // A colon inside the device stays in the key.
  Exec("update produtopedido set imei = 'L:M3' where codpedido = 78");
  // As with a delivery, only the uuid of a sale has its colons replaced; a device goes into the
  // key unchanged.
  EXPECT_EQ(MontaPayloadMesa(12, 78, QStringLiteral("CANCELAMENTO"))->Movimento->Chave_integracao,
            kCnpj + QStringLiteral(":L:M3:MESA:78"));
}

// The NFC-e, emitter, employee, till-number and device lookups failing give their neutral values, and no NFC-e
// extras.
TEST_F(Montagem, ASaleWhoseSideLookupsFailIsStillBuilt)
{
  // The employee is stored or renamed as needed, since SetUp does not empty the table. He has a
  // name on file, so the empty name expected below is due to the failed lookup.
  Exec("insert into funcionario (codfuncionario, usuario, senha, nome, administrador, inativo) values "
       "(5, 'ana', 'x', 'Ana', false, false) on conflict (codfuncionario) do update set nome = 'Ana'");
  const int v = Venda(QStringLiteral("ecf, codoperador"), QStringLiteral("' 007 ', 5"));
  const char* const tabelas[] = {"nfce", "emitente", "caixa", "dispositivos", "funcionario"};
  // With a table renamed, the queries that read it fail, which imitates a broken lookup without
  // touching the sale or its other rows.
  for (const char* t : tabelas) Exec(QStringLiteral("alter table %1 rename to %1_fora").arg(QLatin1String(t)));
  // Declared outside the try block, because the result is examined after the tables have their
  // names back.
  std::unique_ptr<TDashboardMovimentoPayload> p;
  QString erro;
  // Nothing may leave this block before the tables are renamed back, or the tests that follow
  // would miss them. The error is therefore kept as text and compared after the renaming.
  try {
    p = MontaPayloadVendaPdv(v, QStringLiteral("FINALIZACAO"), QStringLiteral("PEDIDO"));
  } catch (const std::exception& e) {
    erro = QString::fromUtf8(e.what());
  }
  for (const char* t : tabelas) Exec(QStringLiteral("alter table %1_fora rename to %1").arg(QLatin1String(t)));
  EXPECT_EQ(erro, QString());
  ASSERT_TRUE(p);
  const TDashboardMovimento& m = *p->Movimento;
  EXPECT_EQ(m.Cnpj_emitente, QString());
  EXPECT_EQ(m.Cod_funcionario.GetValueOrDefault(), 5);
  EXPECT_EQ(m.Funcionario, QString()) << "the employee's name could not be read";
  // Without the table of devices, the till's name is still available from the code in the sale.
  EXPECT_EQ(m.Imei, QStringLiteral("CAIXA1"));
  EXPECT_EQ(m.Status_movimento, QStringLiteral("Fechado"));
  // The NFC-e could not be read, so there is neither a receipt nor a contingency time, and the
  // closing is the opening.
  EXPECT_EQ(m.Data_fechamento.Value(), m.Data_abertura.Value());
  EXPECT_TRUE(m.Extras.contains(QStringLiteral(R"("numero_caixa":"007","ecf":"007",)"))) << m.Extras.toStdString();
  // After a failed lookup the nfce keys are missing altogether; a sale that simply has no NFC-e
  // row has them with empty texts.
  EXPECT_FALSE(m.Extras.contains(QStringLiteral("nfce_"))) << m.Extras.toStdString();
}

// The emitter's document as the entries carry it: its letters and digits only, letters in upper case.
TEST_F(Montagem, TheEmitterDocumentKeepsItsLettersAndDigitsInUpperCase)
{
  const int v = Venda();
  // The cases cover separators, lower-case letters, blanks around the text and other signs inside
  // it. For instance "12.abc.345/01de-35" loses its dots, slash and dash and becomes
  // 12ABC34501DE35. The last one shows that a document of eleven digits is treated the same way.
  const struct {
    const char *gravado, *enviado;
  } casos[] = {
      {"11.222.333/0001-81", "11222333000181"},
      {"12.abc.345/01de-35", "12ABC34501DE35"},
      {" 12abc34501De35 ", "12ABC34501DE35"},
      {"529_982 247:25", "52998224725"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.gravado);
    // The document is bound as a parameter, and the update has no condition, so it holds for
    // whichever emitter row the builder reads. The same sale is built again each time, and only
    // the emitter changes.
    Exec(QStringLiteral("update emitente set cnpjcpf = :d"), {{"d", QString::fromLatin1(c.gravado)}});
    EXPECT_EQ(MontaPayloadVendaPdv(v, QStringLiteral("FINALIZACAO"), QString())->Movimento->Cnpj_emitente,
              QString::fromLatin1(c.enviado));
  }
}

// A record without a device of its own takes the till's payment terminal (trimmed), else the till's name.
TEST_F(Montagem, TheDeviceOfATillIsItsPaymentTerminalElseTheTill)
{
  // SetUp has emptied dispositivos, so the first answer is the till's name made from its code.
  EXPECT_EQ(ImeiDoCaixa(1), QStringLiteral("CAIXA1"));
  Exec("insert into caixa (codcaixa, numerocaixa) values (2, '4')");
  // Till 1 gets an active terminal with blanks around its name, till 2 an inactive one. The
  // inactive terminal is passed over, and till 2 is known by its own name.
  Exec("insert into dispositivos (imei, modalidadeapp, codcaixa, ativo) values "
       "(' POS-7 ', 'Terminal Recebimento', 1, true), ('POS-8', 'Terminal Recebimento', 2, false)");
  EXPECT_EQ(ImeiDoCaixa(1), QStringLiteral("POS-7"));
  EXPECT_EQ(ImeiDoCaixa(2), QStringLiteral("CAIXA2"));
  EXPECT_EQ(ImeiDoCaixa(-1), QStringLiteral("SEM_IMEI"));
  // A lookup that fails gives the till's name.
  Exec("alter table dispositivos rename to dispositivos_fora");
  // The answer is kept in a variable so that the table has its name back before anything is
  // compared.
  const QString semTabela = ImeiDoCaixa(1);
  Exec("alter table dispositivos_fora rename to dispositivos");
  EXPECT_EQ(semTabela, QStringLiteral("CAIXA1"));
}

// Rules shared by the builders, checked by direct calls without the fixture's rows.
TEST(MontagemRegras, SharedRoutines)
{
  // Blanks are trimmed and the plain letters put in capitals, but ç and ã stay as they are. A text
  // compared after this step has to allow for that.
  EXPECT_EQ(NormalizaTexto(QStringLiteral("  finalização ")), QStringLiteral("FINALIZAçãO"));
  // The first run of digits counts, wherever it stands: "em 12 vezes" gives 12. No digits give 0,
  // and so does a number too large for an int.
  const std::pair<const char*, int> numeros[] = {{"3x", 3}, {"em 12 vezes", 12}, {"", 0}, {"x", 0}, {"99999999999", 0}};
  for (auto [t, n] : numeros) EXPECT_EQ(PrimeiroNumero(QString::fromLatin1(t)), n) << t;
  EXPECT_EQ(ParteChaveIntegracao(QStringLiteral(" a:b "), QStringLiteral("X")), QStringLiteral("a-b"));
  EXPECT_EQ(ParteChaveIntegracao(QStringLiteral("  "), QStringLiteral("X")), QStringLiteral("X"));
  // The same 0 is kept when written as text but counts as no value when it goes into a code field.
  // Which of the two is called decides whether a zero survives.
  EXPECT_EQ(InteiroParaTexto(0), QStringLiteral("0"));
  EXPECT_FALSE(InteiroOuNulo(0).HasValue());
  EXPECT_EQ(ImeiDoCaixa(0), QStringLiteral("SEM_IMEI"));
  const double d = bv::EncodeDate(2025, 3, 3).Val;
  // The hour text as the program reads a time: one or two digits a part, seconds and milliseconds optional.
  const struct {
    const char* hora;
    int h, n, s, z; // -1: no time, the bare date
  } horas[] = {{"14:05", 14, 5, 0, 0}, {" 14:05:09 ", 14, 5, 9, 0}, {"9:5", 9, 5, 0, 0},
               {"14:05:09.250", 14, 5, 9, 250}, {"xx", -1, 0, 0, 0}, {"25:00", -1, 0, 0, 0}};
  // A time is added to the date as a fraction of a day, so 14:05 on 3 March is d plus
  // EncodeTime(14, 5, 0, 0). A text that is no time, such as "xx" or "25:00", leaves the bare
  // date. The comparison is the one for floating-point numbers because the sum is rounded.
  for (const auto& k : horas)
    EXPECT_DOUBLE_EQ(CombinaDataHora(d, QString::fromLatin1(k.hora)),
                     k.h < 0 ? d : d + bv::EncodeTime(k.h, k.n, k.s, k.z).Val)
        << k.hora;
  // Without a date the hour is ignored and the result stays 0, so an unknown day does not become a
  // time on day zero.
  EXPECT_EQ(CombinaDataHora(0, QStringLiteral("14:05")), 0);
  EXPECT_TRUE(StatusDfeFechado(QStringLiteral("transmitida")));
  EXPECT_FALSE(StatusDfeCancelado(QStringLiteral("Transmitida")));
  EXPECT_TRUE(StatusDfeCancelado(QStringLiteral("inutilizada")));
  const QString iso = DataIsoComFuso(d + bv::EncodeTime(14, 5, 9, 250).Val);
  EXPECT_TRUE(iso.startsWith(QStringLiteral("2025-03-03T14:05:09.250"))) << iso.toStdString();
  // Date and time with milliseconds take 23 characters and an offset such as -03:00 six more,
  // which makes 29. In a zone at UTC a Z stands there instead. This holds in whatever zone the
  // machine runs.
  EXPECT_TRUE(iso.endsWith('Z') || iso.size() == 29) << iso.toStdString();
  // The local time's offset from UTC after it, in zones set for the case: west, east with minutes, none.
  const bool tinhaFuso = qEnvironmentVariableIsSet("TZ");
  // The zone belongs to the whole process, so its value is saved here, and the line above records
  // whether it was set at all.
  const QByteArray fuso = qgetenv("TZ");
  // In a TZ value the sign counts westwards: BRT3 is three hours behind UTC and IST-5:30 five and
  // a half ahead. The offsets expected in the text therefore have the opposite sign.
  for (const auto& [zona, sufixo] : {std::pair{"BRT3", "-03:00"}, std::pair{"IST-5:30", "+05:30"}, std::pair{"UTC0", "Z"}}) {
    qputenv("TZ", zona);
    // The C library rereads TZ on this call; without it the new zone might not take effect before
    // the comparison.
    tzset();
    EXPECT_EQ(DataIsoComFuso(d + bv::EncodeTime(14, 5, 9, 250).Val),
              QStringLiteral("2025-03-03T14:05:09.250") + QLatin1String(sufixo))
        << zona;
  }
  // A variable that was unset is removed again and not left as an empty text, since an empty TZ is
  // a zone setting of its own.
  if (tinhaFuso) qputenv("TZ", fuso);
  else qunsetenv("TZ");
  // Makes the restored zone take effect for the tests that run after this one.
  tzset();
}

// Every status text the dashboard knows, in any case and with blanks around, and what each one marks.
TEST(MontagemRegras, EveryDocumentStatusAndWhatItMarks)
{
  // Each known status is recognised with or without its accent and comes back in one fixed
  // spelling. Cancelled and voided ones count as closed too. An unknown text such as " Aberto " is
  // only trimmed and marks neither, and a blank one gives an empty status.
  const struct {
    const char* texto;
    const char* status;
    bool cancelado, fechado;
  } casos[] = {
      {"fechado", "Fechado", false, true},
      {" CONTINGÊNCIA ", "Contingência", false, true},
      {"contingencia", "Contingência", false, true},
      {"TRANSMITIDA", "Transmitida", false, true},
      {"cancelada", "Cancelada", true, true},
      {"Cancelado", "Cancelado", true, true},
      {"contingência inut.", "Contingência Inut.", true, true},
      {"CONTINGENCIA INUT.", "Contingência Inut.", true, true},
      {" inutilizada", "Inutilizada", true, true},
      {" Aberto ", "Aberto", false, false},
      {"  ", "", false, false},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.texto);
    // The texts hold accented letters in UTF-8, so they are converted as such; read as Latin-1,
    // "CONTINGÊNCIA" would not be recognised.
    const QString texto = QString::fromUtf8(k.texto);
    EXPECT_EQ(NormalizaStatusDfe(texto), QString::fromUtf8(k.status));
    // The two questions are asked with the text as written, not with the normalised status, so
    // each function has to cope with case and blanks by itself.
    EXPECT_EQ(StatusDfeCancelado(texto), k.cancelado);
    EXPECT_EQ(StatusDfeFechado(texto), k.fechado);
  }
}

} // namespace test_montagem
