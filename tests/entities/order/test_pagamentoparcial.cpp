// Storing partial payments, and the item-payment rows that follow their order items.
#include "BancoPedido.h"
#include "entities/order/Controller.Entrega.h"
#include "entities/order/Controller.Mesa.h"
#include "entities/order/Controller.PagamentoParcial.h"
#include "entities/order/DTO.PagamentoProdutoPedido.h"
#include "entities/order/RegistroOrder.h"
#include "persistence/bvDAO.h"
#include "persistence/jsonbr.h"
#include "platform/db/DbError.h"
#include "support/bvTestMapeamento.h"

#include <functional>

namespace test_pagamentoparcial {

namespace {

using bvtest::Executa;
using bvtest::Scalar;
using bvtest::Texto;

// Exercises how a partial payment and an item's share of a payment are written and read back. The
// fixture tests store records through the controller or its data-access object, then check the
// rows with plain SQL on the fixture's connection, so a mistake in the mapping cannot hide itself
// by being made in both directions. They share the database, which is why rows, triggers and
// shares made by one test are cleared for the next. The remaining tests need no fixture: they
// store a payment on the MySQL side, and compare the declared mappings and the JSON keys with
// literal expectations.
class PagamentosParciais : public BancoPedido {
protected:
  // The shares hold their items: gone before the next test empties the orders.
  void TearDown() override
  {
    // The shares reference payments, orders, products and order items through foreign keys without
    // a delete action, so a share left behind would make PostgreSQL refuse the deletion of its
    // parent rows.
    Executa(*c, QStringLiteral("delete from pagamentoprodutopedido"));
    BancoPedido::TearDown();
  }
};

// Takes one record through three saves: the first has no key and inserts, the second carries the
// key written back by the first and updates, and the third is refused by a trigger. The same
// variable is used throughout because the key it holds is what turns the second save into an
// update.
TEST_F(PagamentosParciais, ANewPaymentIsInsertedOnceAndThenUpdated)
{
  // The form's flag is set to true because a fresh record starts with false; only a value that
  // came from the form's row can make the later check on RestLivroCaixa pass.
  Executa(*c, QStringLiteral("insert into entrega (codentrega, codcliente, tipo, status) values (10, 1, 'ENTREGA', 'Aberta');"
                             "update formapagamento set restlivrocaixa = true where codformapagamento = 2"));
  // The key of a new payment is the next value of its key column's sequence.
  const int proxima = Texto(*c, QStringLiteral("select nextval(pg_get_serial_sequence('pagamentoparcial', "
                                               "'codpagamentoparcial'))"))
                          .toInt() +
                      1;
  // Codpagamentoparcial is left at 0, which marks the payment as new. Codpedido is left at 0 as
  // well, and the query by key further down expects null in that column.
  TPagamentoParcial p;
  p.Codentrega = 10;
  p.Codformapagamento = 2;
  p.Valorpago = 25.5;
  p.Descformapgto = QStringLiteral("Cartão");
  TController_PagamentoParcial::Salvar(p);
  // Reading the sequence above used up one value, so if it returned 7 the insert must get 8. A
  // save that drew two values, or did not write the key back into the caller's record, would fail
  // here. The assertion is fatal because the following steps look the row up by this key.
  ASSERT_EQ(p.Codpagamentoparcial, proxima);
  EXPECT_TRUE(p.RestLivroCaixa) << "the stored row is read back with its form's settings";
  // The two unset nullable fields must reach the table as null, not as an empty date or a 0. The
  // count of 1 also shows that the save made a single row.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from pagamentoparcial where canceladopos_data is null and "
                                      "codtransacaopagamento is null")),
            1);
  EXPECT_FALSE(p.CanceladoPos_Data.HasValue());
  EXPECT_FALSE(p.Codtransacaopagamento.HasValue());
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from pagamentoparcial where codpagamentoparcial = :Codpagamentoparcial and "
                                  "codentrega = 10 and codpedido is null"), {{"Codpagamentoparcial", p.Codpagamentoparcial}}),
            1);
  // Salvar receives the record by reference and can change its key, so the value is kept apart to
  // compare with after the second save.
  const int32_t chave = p.Codpagamentoparcial;
  p.Valorpago = 30;
  TController_PagamentoParcial::Salvar(p);
  EXPECT_EQ(p.Codpagamentoparcial, chave);
  // Count and amount are checked together: a second insert would give "2 30", a lost update "1
  // 25.5". The cast to float8 drops the column's trailing zeros, so 30.00 reads as 30.
  EXPECT_EQ(Texto(*c, QStringLiteral("select count(*) || ' ' || max(valorpago)::float8 from pagamentoparcial")),
            u"1 30");
  // A write the database refuses reaches the caller with its message; the stored row stays as it was.
  Executa(*c, QStringLiteral("create function recusa_pagamento() returns trigger language plpgsql as $$ begin "
                             "raise exception 'pagamento travado'; end $$; create trigger tg_recusa_pagamento before "
                             "update on pagamentoparcial for each row execute function recusa_pagamento()"));
  // The new amount differs from the stored 30, so the final query can tell a refused write from
  // one that went through.
  p.Valorpago = 35;
  try {
    TController_PagamentoParcial::Salvar(p);
    // This records the failure without leaving the test, so the trigger is still dropped below.
    ADD_FAILURE() << "no exception";
  } catch (const bv::db::EDatabaseError& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("pagamento travado"))) << e.Message().toStdString();
  }
  // The trigger goes first, because PostgreSQL will not drop a function that a trigger depends on.
  // Left in place, it would refuse the payment updates of the other tests too.
  Executa(*c, QStringLiteral("drop trigger tg_recusa_pagamento on pagamentoparcial; drop function recusa_pagamento()"));
  EXPECT_EQ(Texto(*c, QStringLiteral("select count(*) || ' ' || max(valorpago)::float8 from pagamentoparcial")),
            u"1 30");
}

// The payments of a delivery and of a table's order: a cancelled one only when asked for (a cancelled
// mark left null is no payment standing either), and none whose form of payment is gone or was never given.
TEST_F(PagamentosParciais, TheListsLeaveOutTheCancelledAndThoseWithoutAForm)
{
  // Each amount equals its row's key, so a list of amounts tells which rows were read. Row 1
  // stands, row 2 has a null mark, row 3 is cancelled, row 4 names form 99, row 5 belongs to
  // another delivery and order, and row 6 has no form.
  Executa(*c, QStringLiteral(
                  "insert into pagamentoparcial (codpagamentoparcial, codentrega, codpedido, codformapagamento, "
                  "valorpago, cancelado) values (1, 10, 5, 1, 1, false), (2, 10, 5, 1, 2, null), "
                  "(3, 10, 5, 2, 3, true), (4, 10, 5, 99, 4, false), (5, 11, 6, 1, 5, false), "
                  "(6, 10, 5, null, 6, false)"));
  // The amounts are joined in the order the list holds them, so the comparisons below check the
  // order of the payments as well as which ones are there.
  const auto valores = [](const TListaPagamentoParcial& l) {
    QStringList v;
    for (const auto& p : l) v << QString::number(p->Valorpago);
    return v.join(' ');
  };
  EXPECT_EQ(valores(*TController_Entrega::GetPagamentos(10, false)), u"1");
  // Asking for the cancelled ones brings back rows 2 and 3 but not 4 and 6: those are left out for
  // their form, which the flag does not affect.
  EXPECT_EQ(valores(*TController_Entrega::GetPagamentos(10, true)), u"1 2 3");
  EXPECT_EQ(valores(*TController_Mesa::GetPagamentos(5, false)), u"1");
  EXPECT_EQ(valores(*TController_Mesa::GetPagamentos(5, true)), u"1 2 3");

  // Moving a payment to another order writes its order alone, whatever else the record holds.
  auto lidos = TController_Mesa::GetPagamentos(6, false);
  // Row 5 is the one payment of order 6. The check is fatal because the next line takes the first
  // element, and p then refers into this list, which has to stay alive while p is used.
  ASSERT_EQ(lidos->Count(), 1);
  TPagamentoParcial& p = (*lidos)[0];
  p.Codpedido = 5;
  p.Valorpago = 50;
  p.Cancelado = true;
  // The field list limits the update to Codpedido, with the record's key choosing the row. The
  // amount of 50 and the cancelled mark are set beforehand as decoys: the row must end as 5|5|f,
  // with its old amount and mark. A plain Update(p) would write them too.
  TController_PagamentoParcial::GetDao()->Update({&TPagamentoParcial::Codpedido}, p);
  EXPECT_EQ(Texto(*c, QStringLiteral("select concat_ws('|', codpedido, valorpago::float8, cancelado) from "
                                     "pagamentoparcial where codpagamentoparcial = 5")),
            u"5|5|f");
}

// Written by the data access, every key left 0 is stored null and read back 0, and each text is cut to its
// column's length.
TEST_F(PagamentosParciais, TheDataAccessWritesKeysOfZeroAsNullAndCutsTheTexts)
{
  // At 210 characters the text is longer than the largest declared length, the 200 of Imei, so
  // each field given it has to be cut.
  const QString longo(210, QLatin1Char('x'));
  TPagamentoParcial p;
  p.Valorpago = 9;
  p.Nomepagador = longo;
  p.Descformapgto = longo;
  p.Brivantpay_tipo = longo;
  p.Uuid = longo;
  p.Imei = longo;
  p.Pix_psp = p.Pix_chave = p.Pix_pagador = p.Pix_endtoendid = p.Pix_txid = longo;
  p.Pix_pagador_documento = longo;
  auto dao = TController_PagamentoParcial::GetDao();
  dao->Insert(false, std::vector<TPagamentoParcial*>{&p});
  // The first number counts the nulls among the nine keys. The lengths follow in the order of the
  // select: 15 for the payer, 50 for the form's description, 20, 36, 200, then five Pix texts of
  // 150 and the payer's document of 30.
  EXPECT_EQ(Texto(*c, QStringLiteral(
                "select concat_ws(' ', num_nulls(codpedido, codentrega, codformapagamento, codmovimentoacumulado, "
                "codcaixa, codapp, codmovimentoapp, sequenciaapp, codrespostatef), length(nomepagador), "
                "length(descformapgto), length(brivantpay_tipo), length(uuid), length(imei), length(pix_psp), "
                "length(pix_chave), length(pix_pagador), length(pix_endtoendid), length(pix_txid), "
                "length(pix_pagador_documento)) from pagamentoparcial")),
            u"9 15 50 20 36 200 150 150 150 150 150 30");

  // Reading goes through an inner join with the form of payment, so the row just stored, whose
  // form is null, could not be found. Giving it form 1 makes it readable and leaves eight of the
  // nine keys null for the check below.
  Executa(*c, QStringLiteral("update pagamentoparcial set codformapagamento = 1"));
  dao->AddWhere(&TPagamentoParcial::Codformapagamento, 1).Find();
  ASSERT_EQ(dao->Itens().Count(), 1);
  TPagamentoParcial& lida = dao->Itens()[0];
  EXPECT_EQ(QList<int32_t>({lida.Codpedido, lida.Codentrega, lida.Codmovimentoacumulado, lida.Codcaixa, lida.Codapp,
                            lida.Codmovimentoapp, lida.Sequenciaapp, lida.CodRespostaTef}),
            QList<int32_t>(8, 0));
  // The long name is put back into the record read, so that a whole-record update has something to
  // cut; the insert above had already cut the stored one.
  lida.Nomepagador = longo;
  TController_PagamentoParcial::GetDao()->Update(lida);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select length(nomepagador) from pagamentoparcial")), 15);

  // Salvar's insert-or-update cuts them as well, a new row's and a stored one's.
  Executa(*c, QStringLiteral("delete from pagamentoparcial"));
  TPagamentoParcial novo;
  novo.Codformapagamento = 1;
  novo.Nomepagador = longo;
  novo.Pix_txid = longo;
  TController_PagamentoParcial::Salvar(novo);
  // This text is set only after the first save, so its stored length of 50 can come only from the
  // update. The other two were cut by the insert, and the count of 1 shows that both saves met the
  // same row.
  novo.Descformapgto = longo;
  TController_PagamentoParcial::Salvar(novo);
  EXPECT_EQ(Texto(*c, QStringLiteral("select concat_ws(' ', count(*), max(length(nomepagador)), "
                                     "max(length(pix_txid)), max(length(descformapgto))) from pagamentoparcial")),
            u"1 15 150 50");
}

// Every write of the data access, Salvar's included, rounds the amounts to 4 decimals before the columns keep
// 2 (1.23499 goes as 1.2350). A row written with its key and form alone takes the table's defaults.
TEST_F(PagamentosParciais, TheAmountsAsEachWriteSendsThemAndTheTablesDefaults)
{
  using C = TController_PagamentoParcial;
  // Each case pairs a label with one way of writing and the expected "amount|change". With
  // 1.23499, rounding to 4 decimals gives 1.2350, which the column then rounds to 1.24; sent
  // unrounded it would be stored as 1.23. Likewise 0.00499 becomes 0.0050 and then 0.01, where
  // unrounded it would be 0.00.
  const struct {
    const char* escrita;
    std::function<void(TPagamentoParcial&)> grava;
    const char* gravado;
  } casos[] = {
      {"insert",
       [](TPagamentoParcial& p) { C::GetDao()->Insert(false, std::vector<TPagamentoParcial*>{&p}); },
       "1.24|0.01"},
      {"update",
       [](TPagamentoParcial& p) {
         // An update needs a stored row, so a plain payment is saved first and its key handed to
         // p. The amounts checked afterwards are those of p, written by the data access and not by
         // Salvar.
         TPagamentoParcial antes;
         antes.Codformapagamento = 1;
         C::Salvar(antes);
         p.Codpagamentoparcial = antes.Codpagamentoparcial;
         C::GetDao()->Update(p);
       },
       "1.24|0.01"},
      {"Salvar", [](TPagamentoParcial& p) { C::Salvar(p); }, "1.24|0.01"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.escrita);
    // The check joins the amounts of the whole table, so a row left by the previous case would
    // appear in the result.
    Executa(*c, QStringLiteral("delete from pagamentoparcial"));
    TPagamentoParcial p;
    p.Codformapagamento = 1;
    p.Valorpago = 1.23499;
    p.Troco = 0.00499;
    caso.grava(p);
    EXPECT_EQ(
        Texto(*c, QStringLiteral("select string_agg(valorpago || '|' || troco, ' ') from pagamentoparcial")),
        QString::fromLatin1(caso.gravado));
  }

  // Inserting with plain SQL keeps the mapping out of it: the columns not named here are filled by
  // the table itself.
  Executa(*c,
          QStringLiteral("delete from pagamentoparcial; insert into pagamentoparcial (codpagamentoparcial, "
                         "codformapagamento) values (50, 1)"));
  // concat_ws skips nulls, so a column without its default would shorten the text and break the
  // match. quote_nullable prints an empty text as '' and a missing one as NULL, which keeps the
  // two apart.
  EXPECT_EQ(
      Texto(*c, QStringLiteral("select concat_ws('|', troco, cancelado, tef, vinculado, canceladopos, "
                               "quote_nullable(uuid), quote_nullable(pay_atk), datahorainsercao is not null) "
                               "from pagamentoparcial")),
      u"0.00|f|f|f|f|''|''|t");
  EXPECT_EQ(
      Texto(*c, QStringLiteral("select column_default from information_schema.columns where table_name = "
                               "'pagamentoparcial' and column_name = 'datahorainsercao'")),
      u"now()");
}

// Follows a share that belongs to no payment: it is inserted with plain SQL, read through the
// mapping, where the null payment becomes 0, and written back, where the 0 must become null again.
// The last part shows that the other three keys do not have this freedom.
TEST_F(PagamentosParciais, AnItemShareWithoutPaymentIsStoredWithANullPayment)
{
  // The share's foreign keys need an existing product and order, and the old shares are removed
  // first because the queries below read the whole table without a condition.
  Executa(*c, QStringLiteral(
                  "delete from pagamentoprodutopedido; insert into produto (codproduto, descricao) values "
                  "(1, 'Pizza'); insert into mesa (codmesa, nome) values (1, '1'); insert into pedido "
                  "(codpedido, codmesa) values (5, 1)"));
  const int seq =
      int(Scalar(*c, QStringLiteral("insert into produtopedido (codpedido, codproduto, quantidade) values "
                                "(5, 1, 2) returning sequencia")));
  const int cod =
      int(Scalar(*c, QStringLiteral("insert into pagamentoprodutopedido (codproduto, codpedido, sequencia, "
                                "quantidade, valortotal) values (1, 5, :seq, 1, 20) returning "
                                "codpagamentoprodutopedido"), {{"seq", seq}}));
  auto dao = bv::NewDAO<TPagamentoProdutoPedido>();
  dao->AddWhere(&TPagamentoProdutoPedido::Codpagamentoprodutopedido, cod).Find();
  auto lida = dao->First();
  EXPECT_EQ(lida->Sequencia, seq);
  EXPECT_EQ(lida->Codpagamentoparcial, 0);
  // Stored without them: not paid, not a division, the payer's name empty (not null).
  EXPECT_EQ(Texto(*c, QStringLiteral("select concat_ws('|', pago, divisao, quote_nullable(nomepagador)) from "
                                     "pagamentoprodutopedido")),
            u"f|f|''");
  EXPECT_FALSE(lida->Pago);
  EXPECT_FALSE(lida->Divisao);
  lida->Nomepagador = QStringLiteral("Um nome de pagador longo");
  lida->Pago = true;
  // The whole record is written, including Codpagamentoparcial, which was read as 0. It must go
  // back as null: a literal 0 would break the foreign key to the payments. The name of 24
  // characters is cut to the first 15, "Um nome de paga".
  bv::NewDAO<TPagamentoProdutoPedido>()->Update(*lida);
  EXPECT_EQ(
      Texto(*c, QStringLiteral("select nomepagador || ' ' || pago || ' ' || (codpagamentoparcial is null) from "
                           "pagamentoprodutopedido")),
      u"Um nome de paga true true");

  // A share without its product, order or item cannot be stored: the 0 goes as null and the column refuses it.
  const struct {
    const char* coluna;
    // A pointer to the member lets one loop body clear a different key in each case.
    int32_t TPagamentoProdutoPedido::*membro;
  } casos[] = {{"codproduto", &TPagamentoProdutoPedido::Codproduto},
               {"codpedido", &TPagamentoProdutoPedido::Codpedido},
               {"sequencia", &TPagamentoProdutoPedido::Sequencia}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.coluna);
    // The share is complete and valid before one key is cleared, so the refusal can be put down to
    // that key alone.
    TPagamentoProdutoPedido nova;
    nova.Codproduto = 1;
    nova.Codpedido = 5;
    nova.Sequencia = seq;
    nova.*caso.membro = 0;
    try {
      bv::NewDAO<TPagamentoProdutoPedido>()->InsertOrUpdate(nova, 0);
      ADD_FAILURE() << "stored";
    } catch (const bv::db::EDatabaseError& e) {
      // 23502 is PostgreSQL's code for a null in a column that does not accept one. Had the 0 been
      // sent as a number, the foreign key would have refused it with 23503 instead.
      EXPECT_EQ(e.SqlState(), QStringLiteral("23502"));
      EXPECT_TRUE(e.Message().contains(QLatin1String(caso.coluna))) << e.Message().toStdString();
    }
  }
  // The share from the first part is still the only row, so none of the three refused writes left
  // anything behind.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from pagamentoprodutopedido")), 1);
}

// The item share's table as the schema steps leave it: a serial key, the columns in their types, and what
// each of its keys names.
TEST_F(PagamentosParciais, TheItemShareTablesColumnsAndKeys)
{
  // Each column is printed as name, type with its length, whether it accepts null, and whether its
  // default draws from a sequence. The coalesce calls matter: joining a null length or default
  // with || would turn the column's whole entry into null, and string_agg would then skip it
  // silently.
  EXPECT_EQ(Texto(*c, QStringLiteral("select string_agg(column_name || ' ' || data_type || coalesce('(' || "
                                     "character_maximum_length || ')', '') || ' ' || is_nullable || ' ' || "
                                     "coalesce(column_default like 'nextval(%', false)::text, ', ' order by "
                                     "column_name) from information_schema.columns where table_name = "
                                     "'pagamentoprodutopedido'")),
            QStringLiteral("codpagamentoparcial integer YES false, codpagamentoprodutopedido integer NO true, "
                           "codpedido integer NO false, codproduto integer NO false, divisao boolean YES false, "
                           "nomepagador character varying(15) YES false, pago boolean YES false, quantidade double "
                           "precision YES false, sequencia integer NO false, valortotal double precision YES false"));
  // None of the foreign keys has a delete action, so an order, product, item or payment cannot be
  // deleted while a share still refers to it. The payment's key is the one of the four whose
  // column may be null.
  EXPECT_EQ(Texto(*c, QStringLiteral("select string_agg(conname || ' ' || pg_get_constraintdef(oid), ' | ' order by "
                                     "conname) from pg_constraint where conrelid = 'pagamentoprodutopedido'::regclass")),
            QStringLiteral("fk_pagamentoprodutopedido_codpagamentoparcial FOREIGN KEY (codpagamentoparcial) REFERENCES "
                           "pagamentoparcial(codpagamentoparcial) | fk_pagamentoprodutopedido_codpedido FOREIGN KEY "
                           "(codpedido) REFERENCES pedido(codpedido) | fk_pagamentoprodutopedido_codproduto FOREIGN KEY "
                           "(codproduto) REFERENCES produto(codproduto) | fk_pagamentoprodutopedido_sequencia FOREIGN KEY "
                           "(sequencia) REFERENCES produtopedido(sequencia) | pk_pagamentoprodutopedido PRIMARY KEY "
                           "(codpagamentoprodutopedido)"));
}

// On the cloud side a payment is stored in its own table with the cloud's names, its amount to 4 decimals
// and its payer's name cut to 15 characters, and read back without the form's settings.
// On MySQL the partial payments' data-access object works on a connection of its own; on PostgreSQL it
// shares the caller's.
TEST(PagamentoParcialDao, OpensItsOwnMySqlConnection)
{
  bvtest::ConfereDaoPropriaNoMySql<TController_PagamentoParcial>();
}

TEST(PagamentoParcialMy, APaymentIsStoredAndReadOnTheCloudTable)
{
  bv::RegistraEntidadesOrder();
  auto c = bvtest::OpenConnection(bvtest::My());
  bvtest::ExecutaScript(*c, QStringLiteral(BV_SOURCE_DIR "/sql/mysql/pagamentos.sql"), {QStringLiteral("pagamentos")});
  TPagamentoParcial p;
  p.Codentrega = 21;
  p.Codformapagamento = 3;
  p.Valorpago = 12.345678;
  p.Troco = 1.234567;
  p.Nomepagador = QStringLiteral("Um nome de pagador longo");
  p.Descformapgto = QStringLiteral("Cartão");
  TController_PagamentoParcial::Salvar(p, c.get());
  EXPECT_EQ(bvtest::Texto(*c, QStringLiteral("select concat_ws('|', venda_caixa_id, forma_pagamento_app_id, valor, "
                                             "troco, nomepagador, descricao) from pagamentos")),
            QStringLiteral("21|3|12.3457|1.2346|Um nome de paga|Cartão"));
  auto dao = TController_PagamentoParcial::GetDao(c.get());
  // The condition names the property, not a column; the mapping turns Codentrega into
  // venda_caixa_id on this side.
  dao->AddWhere(&TPagamentoParcial::Codentrega, 21).Find(0);
  ASSERT_EQ(dao->Itens().Count(), 1);
  EXPECT_GT(dao->Itens()[0].Codpagamentoparcial, 0);
  EXPECT_DOUBLE_EQ(dao->Itens()[0].Valorpago, 12.3457);
  // The setting is declared as ignored on MySQL, so the read leaves it at its initial false.
  EXPECT_FALSE(dao->Itens()[0].RestLivroCaixa);
}

// The item share's declared mapping: a PostgreSQL table only, every column named without the table's alias,
// the keys written as null when 0 and the payer's name cut to 15.
TEST(PagamentoProdutoPedidoMapeamento, EveryPropertyInItsOrderWithItsColumnsMarkersAndSizes)
{
  const bv::EntityMeta& m = TPagamentoProdutoPedido::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("pagamentoprodutopedido p"));
  EXPECT_EQ(m.GetTableName(false, false), QString());
  EXPECT_EQ(m.GetJoin(true), QString());
  EXPECT_FALSE(m.IsRelacionamentoMy());
  // Each row gives the property, its PostgreSQL column, its MySQL column, the table alias, the
  // markers, the JSON alias, the size and the decimals. The empty MySQL names agree with the empty
  // table name above.
  const bvtest::PropEsperada props[] = {
      {"Codpagamentoprodutopedido", "codpagamentoprodutopedido", "", "", "PKPg", "", 0, 0},
      {"Codproduto", "codproduto", "", "", "FKPg", "", 0, 0},
      {"Codpedido", "codpedido", "", "", "FKPg", "", 0, 0},
      {"Sequencia", "sequencia", "", "", "FKPg", "", 0, 0},
      {"Codpagamentoparcial", "codpagamentoparcial", "", "", "FKPg", "", 0, 0},
      {"Pago", "pago", "", "", "", "", 0, 0},
      {"Divisao", "divisao", "", "", "", "", 0, 0},
      {"Quantidade", "quantidade", "", "", "", "", 0, 0},
      {"Valortotal", "valortotal", "", "", "", "", 0, 0},
      {"Nomepagador", "nomepagador", "", "", "", "", 15, 0},
  };
  bvtest::ConfereProps(m, props);
}

// The payment's declared mapping, property by property in its order, and the join that reads the form of
// payment's two settings on the PostgreSQL side.
TEST(PagamentoParcialMapeamento, EveryPropertyInItsOrderWithItsColumnsMarkersAndSizes)
{
  const bv::EntityMeta& m = TPagamentoParcial::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("pagamentoparcial p"));
  EXPECT_EQ(m.GetTableName(false, false), QStringLiteral("pagamentos"));
  // The join is an inner one, so a payment whose form is null or missing is not read at all on the
  // PostgreSQL side. Tests that read a payment back have to give it an existing form.
  EXPECT_EQ(m.GetJoin(true),
            QStringLiteral(" inner join formapagamento fp on fp.codformapagamento = p.codformapagamento "));
  EXPECT_FALSE(m.IsRelacionamentoMy());
  // The FKPg marker is what turns a 0 into null, and the size and decimals drive the cutting and
  // rounding: Nomepagador with 15 is cut to 15 characters, Valorpago with 10 and 4 is rounded to 4
  // decimals. The two fields under alias fp come from the joined form, not from the payment's own
  // table.
  const bvtest::PropEsperada props[] = {
      // The key alone is named without the table's alias.
      {"Codpagamentoparcial", "codpagamentoparcial", "id", "", "PKPg PKMy AutoIncMy", "", 0, 0},
      {"Codpedido", "codpedido", "", "p", "FKPg IgnoreMy", "", 0, 0},
      {"Codformapagamento", "codformapagamento", "forma_pagamento_app_id", "p", "FKPg FKMy", "", 0, 0},
      {"Valorpago", "valorpago", "valor", "p", "", "", 10, 4},
      {"Nomepagador", "nomepagador", "nomepagador", "p", "", "", 15, 0},
      {"Descformapgto", "descformapgto", "descricao", "p", "", "", 50, 0},
      {"Horapagamento", "horapagamento", "horapagamento", "p", "", "", 0, 0},
      {"Troco", "troco", "troco", "p", "", "", 10, 4},
      {"Codentrega", "codentrega", "venda_caixa_id", "p", "FKPg", "", 0, 0},
      {"Datahorainsercao", "datahorainsercao", "created_at", "p", "", "", 0, 0},
      {"Cancelado", "cancelado", "cancelado", "p", "", "", 0, 0},
      {"Codmovimentoacumulado", "codmovimentoacumulado", "abertura_id", "p", "FKPg FKMy", "", 0, 0},
      {"Codcaixa", "codcaixa", "", "p", "FKPg IgnoreMy", "", 0, 0},
      {"Imei", "imei", "imei", "p", "", "", 200, 0},
      {"Codapp", "codapp", "codapp", "p", "FKPg FKMy", "", 0, 0},
      {"Uuid", "uuid", "uuid", "p", "", "", 36, 0},
      {"Codmovimentoapp", "codmovimentoapp", "codmovimentoapp", "p", "FKPg FKMy", "", 0, 0},
      {"Pay_cnpj", "pay_cnpj", "pay_cnpj", "p", "", "", 0, 0},
      {"Pay_bandeira", "pay_bandeira", "pay_bandeira", "p", "", "", 0, 0},
      {"Pay_cartao", "pay_cartao", "pay_cartao", "p", "", "", 0, 0},
      {"Pay_operacao", "pay_operacao", "pay_operacao", "p", "", "", 0, 0},
      {"Pay_valor", "pay_valor", "pay_valor", "p", "", "", 0, 0},
      {"Pay_tipo", "pay_tipo", "pay_tipo", "p", "", "", 0, 0},
      {"Pay_data", "pay_data", "pay_data", "p", "", "", 0, 0},
      {"Pay_hora", "pay_hora", "pay_hora", "p", "", "", 0, 0},
      {"Pay_nsu", "pay_nsu", "pay_nsu", "p", "", "", 0, 0},
      {"Pay_aid", "pay_aid", "pay_aid", "p", "", "", 0, 0},
      {"Pay_ns", "pay_ns", "pay_ns", "p", "", "", 0, 0},
      {"Pay_parcelas", "pay_parcelas", "pay_parcelas", "p", "", "", 0, 0},
      {"Pay_tipo_operacao", "pay_tipo_operacao", "pay_tipo_operacao", "p", "", "", 0, 0},
      {"Brivantpay_tipo", "brivantpay_tipo", "brivantpay_tipo", "p", "", "", 20, 0},
      {"Pix_psp", "pix_psp", "pix_psp", "p", "", "", 150, 0},
      {"Pix_chave", "pix_chave", "pix_chave", "p", "", "", 150, 0},
      {"Pix_pagador", "pix_pagador", "pix_pagador", "p", "", "", 150, 0},
      {"Pix_pagador_documento", "pix_pagador_documento", "pix_pagador_documento", "p", "", "", 30, 0},
      {"Pix_endtoendid", "pix_endtoendid", "pix_endtoendid", "p", "", "", 150, 0},
      {"Pix_txid", "pix_txid", "pix_txid", "p", "", "", 150, 0},
      {"Sequenciaapp", "sequenciaapp", "sequenciaapp", "p", "FKPg FKMy", "", 0, 0},
      {"Pay_atk", "pay_atk", "pay_atk", "p", "", "", 0, 0},
      {"RestLivroCaixa", "restlivrocaixa", "restlivrocaixa", "fp", "CampoJoinPg IgnoreMy", "", 0, 0},
      {"CodPlanoDeContasCaixa", "codplanodecontascaixa", "codplanodecontascaixa", "fp", "CampoJoinPg IgnoreMy", "", 0, 0},
      {"CodRespostaTef", "codrespostatef", "codrespostatef", "p", "FKPg FKMy", "", 0, 0},
      {"Tef", "tef", "tef", "p", "", "", 0, 0},
      {"Vinculado", "vinculado", "vinculado", "p", "", "", 0, 0},
      {"Pay_DocumentoVinculado", "pay_documentovinculado", "pay_documentovinculado", "p", "", "", 0, 0},
      {"RespostaSipag", "respostasipag", "respostasipag", "p", "", "", 0, 0},
      {"CanceladoPos", "canceladopos", "canceladopos", "p", "", "", 0, 0},
      {"CanceladoPos_Data", "canceladopos_data", "canceladopos_data", "p", "", "", 0, 0},
      {"ArqBackup", "arqbackup", "arqbackup", "p", "", "", 0, 0},
      {"Codtransacaopagamento", "codtransacaopagamento", "codtransacaopagamento", "p", "FKPg FKMy", "", 0, 0},
      {"Forma_Pagamento", "forma_pagamento", "forma_pagamento", "p", "IgnorePg", "", 0, 0},
      {"desconto", "desconto", "desconto", "p", "", "", 0, 0},
      {"acrescimo", "acrescimo", "acrescimo", "p", "", "", 0, 0},
  };
  bvtest::ConfereProps(m, props);
}

// The record's JSON form names its keys as the PostgreSQL columns, the cloud-only text and the form's two
// settings included.
TEST(PagamentoParcialJson, TheKeysAreThePostgresColumnNames)
{
  bv::RegistraEntidadesOrder();
  TPagamentoParcial p;
  p.Codpagamentoparcial = 7;
  p.Valorpago = 40;
  p.Pay_tipo_operacao = QStringLiteral("CREDITO");
  p.Forma_Pagamento = QString(QStringLiteral("PIX"));
  p.CodPlanoDeContasCaixa = 3;
  const QString json = bv::TJsonBr::ObjectToJsonString(&p);
  for (const char* par : {"\"codpagamentoparcial\":7", "\"valorpago\":40", "\"pay_tipo_operacao\":\"CREDITO\"",
                          "\"forma_pagamento\":\"PIX\"", "\"codplanodecontascaixa\":3", "\"restlivrocaixa\":false"})
    EXPECT_TRUE(json.contains(QLatin1String(par))) << par << " in " << json.toStdString();
  // These are two cloud column names and a property name. The closing quote is part of each
  // search, so "valor" is not mistaken for the start of "valorpago".
  for (const char* outro : {"\"id\":", "\"valor\":", "\"Codpagamentoparcial\""})
    EXPECT_FALSE(json.contains(QLatin1String(outro))) << outro << " in " << json.toStdString();
}

} // namespace

} // namespace test_pagamentoparcial
