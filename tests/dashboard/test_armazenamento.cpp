// Storing a movement document in the outbox: a new pending row with its children, a newer snapshot
// replacing the stored one (found by key or by origin), an older one dropped, and failures leaving the
// table as it was.
#include "BancoDashboard.h"

#include "persistence/bvPoolQuery.h"
#include "platform/db/Connection.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestComandos.h"
#include "support/bvTestConnection.h"
#include "support/bvTestMapeamento.h"

#include <optional>

namespace test_armazenamento {

using bvtest::banco::Texto;
using bvtest::banco::Numero;

using TC = TController_DashboardMovimento;

// A fixture name of its own groups these tests while keeping the SetUp of BancoDashboard. The
// plain TEST cases further down (mappings and child preparation) run without that SetUp and store
// nothing.
class Armazenamento : public BancoDashboard {};

// A table as the update steps leave it on PostgreSQL: its columns in order (type, not null, default), its
// constraints and its indexes (each given as its name and the columns after it).
void ConfereTabela(const QString& tabela, const char* colunas, const char* restricoes, const QStringList& indices)
{
  // Folds the whole table into one string, so that a changed, missing, extra or moved column shows
  // up in a single comparison. A column reads as name, type, then not null and default where they
  // apply: a varchar carries its length, a numeric its precision and scale, and a default that
  // calls nextval is written as serial. So the key becomes "id integer not null serial".
  EXPECT_EQ(Texto(QStringLiteral(
                "select string_agg(column_name || ' ' || case when data_type = 'character varying' then 'varchar(' || "
                "character_maximum_length || ')' when data_type = 'numeric' then 'numeric(' || numeric_precision || "
                "',' || numeric_scale || ')' else data_type end || case when is_nullable = 'NO' then ' not null' else "
                "'' end || case when column_default like 'nextval(%' then ' serial' when column_default is not null "
                "then ' default ' || column_default else '' end, ', ' order by ordinal_position) from "
                "information_schema.columns where table_schema = current_schema() and table_name = '%1'")
                    .arg(tabela)),
            QString::fromLatin1(colunas));
  // The constraints are joined in name order with the definition PostgreSQL prints for them, so
  // the expected text has to use that exact wording, for example "pk_dashboard_movimento PRIMARY
  // KEY (id)". A constraint too many fails the comparison as well.
  EXPECT_EQ(Texto(QStringLiteral("select string_agg(conname || ' ' || pg_get_constraintdef(oid), ' | ' order by "
                                 "conname) from pg_constraint where conrelid = '%1'::regclass").arg(tabela)),
            QString::fromLatin1(restricoes));
  // Unlike columns and constraints, indexes are looked up one at a time by name, so an index that
  // the list leaves out does not fail the check.
  for (const QString& indice : indices) {
    // The name ends at the first blank and the rest, blanks included, is the column list:
    // "idx_dashboard_movimento_tipo (origem, tipo, created_at)" splits into the name and "(origem,
    // tipo, created_at)".
    const QString nome = indice.section(u' ', 0, 0), coluna = indice.section(u' ', 1);
    // The pattern has no % after the column list, so the definition must end there: an index with
    // a further clause, such as a where condition, is not counted. The column order counts too.
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from pg_indexes where schemaname = current_schema() and "
                                    "tablename = '%1' and indexname = '%2' and indexdef like '%USING btree %3'")
                         .arg(tabela, nome, coluna)),
              1)
        << nome.toStdString();
  }
}

// The mapping is read from Meta() and compared with a literal table, so nothing has to be stored
// to notice a renamed property, another column, a changed marker or a new width.
TEST(ArmazenamentoMapeamento, TheMovementPropertyByProperty)
{
  const bv::EntityMeta& m = TDashboardMovimento::Meta();
  // With both flags set the name carries the alias dm; with both off it is the bare table name.
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("dashboard_movimento dm"));
  EXPECT_EQ(m.GetTableName(false, false), QStringLiteral("dashboard_movimento"));
  EXPECT_FALSE(m.IsRelacionamentoPg());
  EXPECT_FALSE(m.IsRelacionamentoMy());
  // Every column under the table's alias.
  const bvtest::PropEsperada props[] = {
      {"Id", "id", "id", "dm", "PKPg AutoIncPG PKMy AutoIncMy", "", 0, 0},
      {"Empresa_id", "empresa_id", "empresa_id", "dm", "IgnorePg PKMy", "", 0, 0},
      {"Chave_integracao", "chave_integracao", "chave_integracao", "dm", "PKMy", "", 255, 0},
      {"Origem", "origem", "origem", "dm", "", "", 60, 0},
      {"Operacao", "operacao", "operacao", "dm", "", "", 60, 0},
      {"Tipo", "tipo", "tipo", "dm", "", "", 60, 0},
      {"Status_movimento", "status_movimento", "status_movimento", "dm", "", "", 60, 0},
      {"Cnpj_emitente", "cnpj_emitente", "cnpj_emitente", "dm", "", "", 18, 0},
      {"Imei", "imei", "imei", "dm", "", "", 255, 0},
      {"Cod_movimento_app", "cod_movimento_app", "cod_movimento_app", "dm", "", "", 0, 0},
      {"Cod_movimento_acumulado", "cod_movimento_acumulado", "cod_movimento_acumulado", "dm", "", "", 0, 0},
      {"Cod_caixa", "cod_caixa", "cod_caixa", "dm", "", "", 0, 0},
      {"Ecf", "ecf", "ecf", "dm", "", "", 20, 0},
      {"Cod_funcionario", "cod_funcionario", "cod_funcionario", "dm", "", "", 0, 0},
      {"Funcionario", "funcionario", "funcionario", "dm", "", "", 255, 0},
      {"Cod_cliente", "cod_cliente", "cod_cliente", "dm", "", "", 0, 0},
      {"Cliente", "cliente", "cliente", "dm", "", "", 255, 0},
      {"Cod_movimento_local", "cod_movimento_local", "cod_movimento_local", "dm", "", "", 120, 0},
      {"Cod_movimento_servidor", "cod_movimento_servidor", "cod_movimento_servidor", "dm", "", "", 120, 0},
      {"Cod_venda", "cod_venda", "cod_venda", "dm", "", "", 0, 0},
      {"Cod_mesa", "cod_mesa", "cod_mesa", "dm", "", "", 0, 0},
      {"Cod_pedido", "cod_pedido", "cod_pedido", "dm", "", "", 0, 0},
      {"Sequencia", "sequencia", "sequencia", "dm", "", "", 0, 0},
      {"Data_abertura", "data_abertura", "data_abertura", "dm", "", "", 0, 0},
      {"Data_fechamento", "data_fechamento", "data_fechamento", "dm", "", "", 0, 0},
      {"Data_cancelamento", "data_cancelamento", "data_cancelamento", "dm", "", "", 0, 0},
      {"Data_snapshot", "data_snapshot", "data_snapshot", "dm", "", "", 0, 0},
      {"Total_produtos", "total_produtos", "total_produtos", "dm", "", "", 0, 0},
      {"Taxa_entrega", "taxa_entrega", "taxa_entrega", "dm", "", "", 0, 0},
      {"Acrescimo", "acrescimo", "acrescimo", "dm", "", "", 0, 0},
      {"Desconto", "desconto", "desconto", "dm", "", "", 0, 0},
      {"Total_geral", "total_geral", "total_geral", "dm", "", "", 0, 0},
      {"Troco", "troco", "troco", "dm", "", "", 0, 0},
      {"Cancelado", "cancelado", "cancelado", "dm", "", "", 0, 0},
      {"Fechado", "fechado", "fechado", "dm", "", "", 0, 0},
      {"Observacoes", "observacoes", "observacoes", "dm", "", "", 0, 0},
      {"Extras", "extras", "extras", "dm", "", "", 0, 0},
      {"Status_fila", "status_fila", "status_fila", "dm", "IgnoreMy", "", 20, 0},
      {"Tentativas", "tentativas", "tentativas", "dm", "IgnoreMy", "", 0, 0},
      {"Ultima_tentativa_em", "ultima_tentativa_em", "ultima_tentativa_em", "dm", "IgnoreMy", "", 0, 0},
      {"Proxima_tentativa_em", "proxima_tentativa_em", "proxima_tentativa_em", "dm", "IgnoreMy", "", 0, 0},
      {"Enviado_em", "enviado_em", "enviado_em", "dm", "IgnoreMy", "", 0, 0},
      {"Ultimo_erro", "ultimo_erro", "ultimo_erro", "dm", "IgnoreMy", "", 0, 0},
      {"Payload_json", "payload_json", "payload_json", "dm", "IgnoreMy", "", 0, 0},
      {"Created_at", "created_at", "created_at", "dm", "", "", 0, 0},
      {"Updated_at", "updated_at", "updated_at", "dm", "", "", 0, 0},
  };
  // A row above gives the property, its column, the alias, the markers and the width, 0 standing
  // for none. Id is a key on both dialects; Empresa_id is ignored on PostgreSQL and part of the
  // key on MySQL; the queue columns from Status_fila to Payload_json are ignored on MySQL. The
  // widths agree with the table check further down: 255 for Chave_integracao, 18 for
  // Cnpj_emitente.
  bvtest::ConfereProps(m, props);
  bvtest::ConfereAliasMyEFotos(m, props);
}

// Follows one first store and reads the result from four sides: the payload after the call, the
// movement row, the child rows and the JSON text. They differ by design, since the row's own
// values are set after the text is taken and the child keys are not handed back to the payload.
TEST_F(Armazenamento, ANewMovementIsStoredPendingWithItsItemsPaymentsAndDocument)
{
  auto p = Documento(QStringLiteral("c:i:PDV:u1"), 46000.5, 2, 1);
  // An explicit zero, not an unset field: the check below expects both to end as NULL in the
  // column.
  p->Itens[0].Desconto = 0.0;
  p->Itens[1].Cancelado = false;
  p->Itens[1].Updated_at = TDateTime(45000.25);
  p->Pagamentos[0].Troco = 0.0;
  p->Pagamentos[0].Tef = false;
  // Ten characters more than the column's 120, so the length read back shows the cut.
  p->Pagamentos[0].Nsu = QString(130, 'n');
  p->Pagamentos[0].Valor_pago = 0.0;
  p->Pagamentos[0].Sequencia = 0;
  p->Pagamentos[0].Cod_forma_pagamento = 0;
  p->Pagamentos[0].Cod_funcionario = 0;
  p->Pagamentos[0].Cancelado = false;
  // A creation time other than zero is kept, in contrast to the last change, so this one is
  // expected back.
  p->Pagamentos[0].Created_at = TDateTime(45000.25);
  Salva(*p);
  // SetUp emptied the table, so the one row in it is the one just stored.
  const int64_t id = Numero("select id from dashboard_movimento");
  EXPECT_GT(id, 0);
  // The payload's movement receives the key of its new row, while its items and payments stay at
  // 0, as the end of the test checks.
  EXPECT_EQ(p->Movimento->Id, id);
  // Nothing stands between the two slashes after the 0 because ultimo_erro holds an empty text; a
  // NULL would print as "null" through the coalesce. The three times, on the other hand, are NULL.
  EXPECT_EQ(Texto("select status_fila || '/' || tentativas || '/' || coalesce(ultimo_erro, 'null') || '/' || "
                  "(proxima_tentativa_em is null) || '/' || (ultima_tentativa_em is null) || '/' || (enviado_em is null) "
                  "from dashboard_movimento"),
            QStringLiteral("PENDENTE/0//true/true/true"));
  EXPECT_EQ(Numero(QStringLiteral("select count(*) from dashboard_movimento_item where dashboard_movimento_id = :id"), {{"id", id}}), 2);
  EXPECT_EQ(Numero(QStringLiteral("select count(*) from dashboard_movimento_pgto where dashboard_movimento_id = :id"), {{"id", id}}), 1);
  // A child's nullable zero is stored as NULL; false stays false.
  EXPECT_EQ(Texto("select coalesce(desconto::text, 'null') from dashboard_movimento_item where sequencia = 1"),
            QStringLiteral("null"));
  EXPECT_EQ(Texto("select coalesce(troco::text, 'null') from dashboard_movimento_pgto"), QStringLiteral("null"));
  EXPECT_EQ(Texto("select cancelado::text from dashboard_movimento_item where sequencia = 2"), QStringLiteral("false"));
  // Every item takes the store's one time as its last change, whatever it arrived with.
  EXPECT_EQ(Numero("select count(distinct updated_at) from dashboard_movimento_item"), 1);
  EXPECT_EQ(Texto("select tef::text from dashboard_movimento_pgto"), QStringLiteral("false"));
  // 130 characters went in and the first 120 are stored, without an error.
  EXPECT_EQ(Numero("select length(nsu) from dashboard_movimento_pgto"), 120);
  // The numbers set to 0 above, the sequence and the codes included, read back as NULL, while the
  // flag stays false. Day 45000 is 2023-03-15 and the .25 is a quarter of a day, hence 06:00.
  EXPECT_EQ(Texto("select concat_ws('|', coalesce(valor_pago::text, 'null'), coalesce(sequencia::text, 'null'), "
                  "coalesce(cod_forma_pagamento::text, 'null'), coalesce(cod_funcionario::text, 'null'), "
                  "cancelado::text, to_char(created_at, 'YYYY-MM-DD HH24:MI')) from dashboard_movimento_pgto"),
            QStringLiteral("null|null|null|null|false|2023-03-15 06:00"));
  // The stored document is the whole payload, without the row's own keys.
  const QString json = Texto("select payload_json from dashboard_movimento");
  // The text says id 0 although the movement has its key by now: the document is turned into text
  // before the key is known and is not rewritten afterwards.
  EXPECT_TRUE(json.startsWith(QStringLiteral(R"({"movimento":{"id":0,"empresa_id":0,"chave_integracao":"c:i:PDV:u1")")))
      << json.toStdString();
  // The queue state is blank in the text, while the row says PENDENTE: the state is set on the
  // movement once the text has been taken.
  EXPECT_TRUE(json.contains(QStringLiteral(R"("status_fila":"","tentativas":0)"))) << json.toStdString();
  // Its items as the builder left them: no row key, company or movement yet.
  EXPECT_TRUE(json.contains(QStringLiteral(R"("itens":[{"id":0,"empresa_id":0,"dashboard_movimento_id":0,"sequencia":1,)")))
      << json.toStdString();
  // The keys that the database gives the child rows are not copied back, so the payload cannot be
  // used to address them.
  for (const auto& i : p->Itens) EXPECT_EQ(i->Id, 0);
  for (const auto& g : p->Pagamentos) EXPECT_EQ(g->Id, 0);
}

// Four versions under one key, with snapshots 46000.5, 46000.6, 46000.4 and 46000.6 again, are in
// turn stored, replaced, dropped and replaced. Dropping raises no error, so it can be seen only in
// the rows that did not change.
TEST_F(Armazenamento, ANewerSnapshotReplacesTheRowAndAllItsChildrenAnOlderOneIsDropped)
{
  // Three items and two payments, more than the next version brings, so that a child left behind
  // would show in the counts.
  auto primeiro = Documento(QStringLiteral("k1"), 46000.5, 3, 2);
  Salva(*primeiro);
  const int64_t id = Numero("select id from dashboard_movimento");
  const QString criado = Texto("select created_at::text from dashboard_movimento");
  // Fills each queue field as if the row had been sent, so that the next store has something to
  // reset. The updated_at of 2000-01-01 lets the check further down tell whether the store wrote a
  // time of its own.
  bvtest::banco::Exec("update dashboard_movimento set status_fila = 'ENVIADO', tentativas = 4, ultimo_erro = 'falhou', "
                      "ultima_tentativa_em = now(), proxima_tentativa_em = now(), enviado_em = now(), "
                      "updated_at = '2000-01-01'");

  // 46000.6 is 14:24 on the day whose noon is 46000.5, so this version is newer and may replace
  // the row.
  auto segundo = Documento(QStringLiteral("k1"), 46000.6, 1, 0);
  segundo->Movimento->Total_geral = 20.0;
  segundo->Movimento->Updated_at = TDateTime(36526.0); // a last change of its own, 2000-01-01: the store's time wins
  Salva(*segundo);
  EXPECT_EQ(Numero("select count(*) from dashboard_movimento"), 1);
  // The row is written over in place: it keeps its key, and the next check shows that it keeps its
  // creation time.
  EXPECT_EQ(Numero("select id from dashboard_movimento"), id);
  EXPECT_EQ(Texto("select created_at::text from dashboard_movimento"), criado);
  // Three values run together without a separator: PENDENTE, 0 attempts and a total of 20.0000.
  EXPECT_EQ(Texto("select status_fila || tentativas || total_geral from dashboard_movimento"),
            QStringLiteral("PENDENTE020.0000"));
  // Before the first slash stands ultimo_erro, now an empty text. The next three t say that the
  // queue times are NULL again, and the last one that updated_at is later than the 2000-01-01
  // which both the row and the payload carried.
  EXPECT_EQ(Texto("select concat_ws('/', coalesce(ultimo_erro, 'null'), ultima_tentativa_em is null, proxima_tentativa_em "
                  "is null, enviado_em is null, updated_at > '2000-01-02') from dashboard_movimento"),
            QStringLiteral("/t/t/t/t"));
  EXPECT_EQ(Numero("select count(*) from dashboard_movimento_item"), 1);
  EXPECT_EQ(Numero("select count(*) from dashboard_movimento_pgto"), 0);

  // 46000.4 is earlier than the stored 46000.6, so the document is dropped whole, its total of 99
  // and its ten children included.
  auto antigo = Documento(QStringLiteral("k1"), 46000.4, 5, 5);
  antigo->Movimento->Total_geral = 99.0;
  Salva(*antigo);
  EXPECT_EQ(Texto("select total_geral::text from dashboard_movimento"), QStringLiteral("20.0000"));
  EXPECT_EQ(Numero("select count(*) from dashboard_movimento_item"), 1);

  // An equal time is enough to replace: the item count goes from 1 to 2.
  auto igual = Documento(QStringLiteral("k1"), 46000.6, 2, 0);
  Salva(*igual);
  EXPECT_EQ(Numero("select count(*) from dashboard_movimento_item"), 2);
}

// A payload that brings no time at all is stamped with the store's time before the rule, so it replaces the
// stored row (one of 2009 here) instead of being dropped as older.
TEST_F(Armazenamento, APayloadWithoutAnyTimeIsStampedBeforeTheRuleAndReplacesTheRow)
{
  Salva(*Documento(QStringLiteral("k8"), 40000.5));
  auto semHora = Documento(QStringLiteral("k8"), 0, 2, 0);
  // Documento sets a snapshot in any case, and the 0 passed to it would still be a value, so the
  // field has to be cleared to be without one.
  semHora->Movimento->Data_snapshot.Clear();
  semHora->Movimento->Total_geral = 30.0;
  // Left unstamped, the payload would lose against the stored time, as the case "new without any
  // time" in the test of the rule itself shows. So the stamping has to come before the comparison.
  Salva(*semHora);
  EXPECT_EQ(Texto("select total_geral || '/' || (data_snapshot > '2009-07-06') from dashboard_movimento"),
            QStringLiteral("30.0000/true"));
  EXPECT_EQ(Numero("select count(*) from dashboard_movimento_item"), 2);
}

// The payment table as the schema update defines it on PostgreSQL: its columns with the two added last, its
// keys and index; deleting a movement row takes its payment rows with it.
// Each child table as the update steps leave it (columns, keys, indexes), and its rows going with their movement.
TEST_F(Armazenamento, TheChildTablesTheirKeysAndTheCascadeFromTheirMovement)
{
  // The expected state of each child table, written in the form that ConfereTabela builds. Columns
  // stand in the table's own order, which is why cod_funcionario and funcionario come last here,
  // although the records map them earlier.
  const struct {
    const char *tabela, *colunas, *restricoes;
    QStringList indices; // each on the column after its name
  } casos[] = {
      {"dashboard_movimento_item",
       "id integer not null serial, dashboard_movimento_id integer not null, sequencia integer, cod_produto "
       "integer, descricao varchar(255), quantidade numeric(18,4), valor_unitario numeric(18,4), valor_total "
       "numeric(18,4), desconto numeric(18,4), acrescimo numeric(18,4), observacao text, situacao varchar(60), "
       "cancelado boolean, imei varchar(255), unidade varchar(20), extras text, created_at timestamp without time "
       "zone not null default now(), updated_at timestamp without time zone not null default now(), "
       "cod_funcionario integer, funcionario varchar(255), cod_grupo integer, grupo varchar(120)",
       "fk_dashboard_movimento_item_movimento FOREIGN KEY (dashboard_movimento_id) REFERENCES "
       "dashboard_movimento(id) ON DELETE CASCADE | pk_dashboard_movimento_item PRIMARY KEY (id)",
       {QStringLiteral("idx_dashboard_movimento_item_movimento (dashboard_movimento_id)"),
        QStringLiteral("idx_dashboard_movimento_item_cod_grupo (cod_grupo)")}},
      {"dashboard_movimento_pgto",
       "id integer not null serial, dashboard_movimento_id integer not null, sequencia integer, "
       "cod_forma_pagamento integer, descricao_forma_pagamento varchar(255), valor_pago numeric(18,4), "
       "troco numeric(18,4), data_pagamento timestamp without time zone, cancelado boolean, imei "
       "varchar(255), nome_pagador varchar(255), nsu varchar(120), bandeira varchar(120), tipo_operacao "
       "varchar(120), documento_vinculado varchar(255), tef boolean, numero_parcela integer, "
       "data_vencimento timestamp without time zone, extras text, created_at timestamp without time zone "
       "not null default now(), updated_at timestamp without time zone not null default now(), "
       "cod_funcionario integer, funcionario varchar(255)",
       "fk_dashboard_movimento_pgto_movimento FOREIGN KEY (dashboard_movimento_id) REFERENCES "
       "dashboard_movimento(id) ON DELETE CASCADE | pk_dashboard_movimento_pgto PRIMARY KEY (id)",
       {QStringLiteral("idx_dashboard_movimento_pgto_movimento (dashboard_movimento_id)")}},
  };
  // c1 with one item and two payments, c2 with three of each.
  auto um = Documento(QStringLiteral("c1"), 46000.5, 1, 2);
  auto outro = Documento(QStringLiteral("c2"), 46000.5, 3, 3);
  Salva(*um);
  Salva(*outro);
  // ASSERT, because the counts after the delete would prove nothing if these rows were missing: 1
  // + 3 items and 2 + 3 payments.
  ASSERT_EQ(Numero("select count(*) from dashboard_movimento_item"), 4);
  ASSERT_EQ(Numero("select count(*) from dashboard_movimento_pgto"), 5);
  // Only the movement row is deleted, by plain SQL, so its children can go only through the
  // cascade of the foreign key.
  bvtest::banco::Exec(QStringLiteral("delete from dashboard_movimento where chave_integracao = 'c1'"));
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tabela);
    const QString tabela = QString::fromLatin1(c.tabela);
    ConfereTabela(tabela, c.colunas, c.restricoes, c.indices);
    // The deleted movement's rows went with it; the other one's stayed.
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from %1").arg(tabela)), 3);
    // The count before this one shows that three rows are left in total, and the join that all
    // three belong to c2, so no row is left without its movement.
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from %1 g join dashboard_movimento m on m.id = "
                                    "g.dashboard_movimento_id where m.chave_integracao = 'c2'").arg(tabela)),
              3);
  }
}

// The movement table itself: every column with its type, not-null and default, the key on id, the unique
// integration key, and the indexes of the sender's selection and of the origin look-ups.
TEST_F(Armazenamento, TheMovementTableItsKeysAndIndexes)
{
  // There is no empresa_id here, in line with the IgnorePg marker of the mapping. payload_json is
  // not null and has no default, so an insert has to bring the document, while status_fila,
  // tentativas and the two record times can be left to their defaults.
  ConfereTabela(
      QStringLiteral("dashboard_movimento"),
      "id integer not null serial, chave_integracao varchar(255) not null, origem varchar(60) not null, operacao "
      "varchar(60) not null, tipo varchar(60) not null, status_movimento varchar(60) not null, cnpj_emitente "
      "varchar(18) not null, imei varchar(255) not null, cod_movimento_app integer, cod_movimento_acumulado integer, "
      "cod_caixa integer, ecf varchar(20), cod_funcionario integer, funcionario varchar(255), cod_cliente integer, "
      "cliente varchar(255), cod_movimento_local varchar(120), cod_movimento_servidor varchar(120), cod_venda "
      "integer, cod_mesa integer, cod_pedido integer, sequencia integer, data_abertura timestamp without time zone, "
      "data_fechamento timestamp without time zone, data_cancelamento timestamp without time zone, data_snapshot "
      "timestamp without time zone, total_produtos numeric(18,4), taxa_entrega numeric(18,4), acrescimo "
      "numeric(18,4), desconto numeric(18,4), total_geral numeric(18,4), troco numeric(18,4), cancelado boolean, "
      "fechado boolean, observacoes text, extras text, status_fila varchar(20) not null default "
      "'PENDENTE'::character varying, tentativas integer not null default 0, ultima_tentativa_em timestamp without "
      "time zone, proxima_tentativa_em timestamp without time zone, enviado_em timestamp without time zone, "
      "ultimo_erro text, payload_json text not null, created_at timestamp without time zone not null default now(), "
      "updated_at timestamp without time zone not null default now()",
      "pk_dashboard_movimento PRIMARY KEY (id) | uq_dashboard_movimento_chave UNIQUE (chave_integracao)",
      {QStringLiteral("idx_dashboard_movimento_fila (status_fila, proxima_tentativa_em, created_at)"),
       QStringLiteral("idx_dashboard_movimento_tipo (origem, tipo, created_at)"),
       QStringLiteral("idx_dashboard_movimento_entrega_identidade (cnpj_emitente, origem, cod_movimento_app, "
                      "cod_movimento_servidor)"),
       QStringLiteral("idx_dashboard_movimento_mesa_identidade (cnpj_emitente, origem, cod_mesa, cod_pedido)")});
}

// Two devices report the same order, so the second document arrives with another key and another
// identifier. The store has to find the first row by its origin and give the payload that row's
// identity before it writes; otherwise the order would stand in the outbox twice.
TEST_F(Armazenamento, AMovementFoundByItsOriginKeepsItsKeyAndDeviceIdentifier)
{
  auto primeiro = Documento(QStringLiteral("cnpj:A:ENTREGA:0:55"));
  primeiro->Movimento->Origem = QStringLiteral("ENTREGA");
  primeiro->Movimento->Imei = QStringLiteral("A");
  // The server number is what joins the two documents: both bring 55 under the origin ENTREGA and
  // the same emitter.
  primeiro->Movimento->Cod_movimento_servidor = QStringLiteral("55");
  Salva(*primeiro);

  auto segundo = Documento(QStringLiteral("cnpj:B:ENTREGA:0:55"), 46000.7, 3, 0);
  // No row has the key cnpj:B:ENTREGA:0:55, so the look-up by key finds nothing and the one by
  // origin leads to the first row. Its snapshot 46000.5 is older than the 46000.7 brought here, so
  // it is replaced.
  TDashboardMovimento& m = *segundo->Movimento;
  m.Origem = QStringLiteral("ENTREGA");
  m.Imei = QStringLiteral("B");
  m.Cod_movimento_servidor = QStringLiteral("55");
  // Three kinds of item identifier: the payload's own one in another letter case, none, and one of
  // a different device. The first two follow the movement to A, while C stays.
  segundo->Itens[0].Imei = QStringLiteral("b");
  segundo->Itens[1].Imei = QString();
  segundo->Itens[2].Imei = QStringLiteral("C");
  // The payments repeat the three cases of the items. Their sequence is the count so far plus one,
  // which gives 1, 2, 3 and lets the result be read in order.
  for (const char* imei : {"b", "", "C"}) {
    auto g = std::make_unique<TDashboardMovimentoPgto>();
    g->Sequencia = segundo->Pagamentos.Count() + 1;
    g->Imei = QString::fromLatin1(imei);
    segundo->Pagamentos.Add(std::move(g));
  }
  Salva(*segundo);
  EXPECT_EQ(Numero("select count(*) from dashboard_movimento"), 1);
  // The row keeps the key and the identifier it was first stored with, and nothing of B reaches
  // it.
  EXPECT_EQ(Texto("select chave_integracao || '/' || imei from dashboard_movimento"),
            QStringLiteral("cnpj:A:ENTREGA:0:55/A"));
  EXPECT_EQ(Texto("select string_agg(imei, ',' order by sequencia) from dashboard_movimento_item"),
            QStringLiteral("A,A,C"));
  EXPECT_EQ(Texto("select string_agg(imei, ',' order by sequencia) from dashboard_movimento_pgto"),
            QStringLiteral("A,A,C"));
  // The stored document is taken once the identity was adopted and before the row's own values are set.
  const QString json = Texto("select payload_json from dashboard_movimento");
  EXPECT_TRUE(json.startsWith(QStringLiteral(R"({"movimento":{"id":0,"empresa_id":0,"chave_integracao":"cnpj:A:ENTREGA:0:55",)")))
      << json.toStdString();
  // Neither the former identity, in either letter case, nor an empty identifier may survive in the
  // text. PENDENTE must be absent as well, since it belongs to the row and not to the document.
  for (const char* antigo : {"cnpj:B", R"("imei":"B")", R"("imei":"b")", R"("imei":"")", "PENDENTE"})
    EXPECT_FALSE(json.contains(QString::fromUtf8(antigo))) << antigo << " " << json.toStdString();
  EXPECT_EQ(json.count(QStringLiteral(R"("imei":"A")")), 5) << "the movement, two items and two payments";
}

// A store takes effect whole or not at all. Some cases are refused for what the payload lacks,
// others fail in the middle of writing, and after each one the same reads have to show the first
// document unchanged.
TEST_F(Armazenamento, FailuresRaiseAndLeaveTheOutboxAsItWas)
{
  // The row to protect: one item, one payment of 10 and a snapshot at noon.
  auto bom = Documento(QStringLiteral("k"));
  Salva(*bom);
  // doc is a function and not a payload, so a case builds its own when its turn comes and can also
  // return a null pointer or a payload without its header.
  struct Caso {
    const char* nome;
    std::function<std::unique_ptr<TDashboardMovimentoPayload>()> doc;
    const char* mensagem; // empty: the driver's
  } casos[] = {
      {"no payload", [] { return std::unique_ptr<TDashboardMovimentoPayload>(); }, "Payload do dashboard nao informado"},
      {"no header",
       [] {
         // A new payload comes with a movement of its own, so the header has to be taken away for
         // this case.
         auto p = std::make_unique<TDashboardMovimentoPayload>();
         p->Movimento.reset();
         return p;
       },
       "Cabecalho do movimento nao informado"},
      {"blank key", [] { return Documento(QStringLiteral("  ")); }, "Chave de integracao do dashboard nao informada"},
      {"a child the database refuses (after the row was written)",
       [] {
         // The stored row's key with a newer time, so the rule lets the replacement begin and the
         // movement row is written before the second item fails. numeric(18,4) leaves 14 digits
         // before the point, which 1e20 exceeds.
         auto p = Documento(QStringLiteral("k"), 46000.9, 2, 0);
         p->Itens[1].Valor_total = 1e20; // beyond numeric(18,4)
         return p;
       },
       ""},
      {"a payment the database refuses (after the items were written)",
       [] {
         // This failure comes later still: by then the old children are deleted and the new items
         // inserted, so more has to be rolled back.
         auto p = Documento(QStringLiteral("k"), 46000.9, 2, 2);
         p->Pagamentos[1].Valor_pago = 1e20; // beyond numeric(18,4)
         return p;
       },
       ""},
  };
  // Taken once before the loop; after each failure the count has to be back at this value, or
  // queries prepared on a connection that is gone would pile up.
  const int entradas = bv::PoolQueryEntradas();
  for (const Caso& c : casos) {
    auto p = c.doc();
    // A case passes on a bv::Exception, whose text must match where one is expected, or on another
    // std::exception if no text is expected. A store that returns normally is reported as a
    // failure.
    try {
      TC::SalvarPayload(p.get(), 0, Config());
      ADD_FAILURE() << c.nome;
    } catch (const bv::Exception& e) {
      if (*c.mensagem) EXPECT_EQ(e.Message(), QString::fromUtf8(c.mensagem)) << c.nome;
    } catch (const std::exception&) {
      EXPECT_FALSE(*c.mensagem) << c.nome;
    }
    EXPECT_EQ(Numero("select count(*) from dashboard_movimento"), 1) << c.nome;
    EXPECT_EQ(Numero("select count(*) from dashboard_movimento_item"), 1) << c.nome;
    // The payment read back has to be the stored one, number 1 with 10.0000, and the only one.
    EXPECT_EQ(Texto("select string_agg(sequencia || ':' || valor_pago, ',') from dashboard_movimento_pgto"),
              QStringLiteral("1:10.0000"))
        << c.nome;
    // 12 is the hour of the stored 46000.5. The two documents that fail while being written carry
    // 46000.9, which is 21:36, so an update that survived the failure would read 21.
    EXPECT_EQ(Texto("select to_char(data_snapshot, 'HH24') from dashboard_movimento"), QStringLiteral("12")) << c.nome;
    // The private connection's prepared queries went with it.
    EXPECT_EQ(bv::PoolQueryEntradas(), entradas) << c.nome;
  }
}

// The failure has to come before a row or the payload is touched: the table stays empty and the
// movement keeps key 0.
TEST_F(Armazenamento, AStoreThatCannotOpenItsConnectionRaisesAndWritesNothing)
{
  TConfigConexao fora = Config();
  // The port alone is changed, to one where no database is expected to answer, so opening the
  // connection is what fails.
  fora.Port = 1;
  auto p = Documento(QStringLiteral("k-fora"));
  // The store connects with the configuration passed to it. It must not fall back on the default
  // connection, which is open and would take the row.
  EXPECT_ANY_THROW(TC::SalvarPayload(p.get(), 0, fora));
  EXPECT_EQ(Numero("select count(*) from dashboard_movimento"), 0);
  EXPECT_EQ(p->Movimento->Id, 0);
}

// The private connection logs in with the main one's password: the test server's account has none, so a
// password it was not given is refused.
TEST_F(Armazenamento, APrivateConnectionLogsInWithTheMainOnesPassword)
{
  auto my = bvtest::OpenConnection(bvtest::My());
  const struct {
    const char* senha;
    bool conecta;
  } casos[] = {{"", true}, {"outra-senha", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.senha);
    // The configuration is taken from the open connection and the password alone replaced, so a
    // refusal can have no other cause.
    TConfigConexao cfg = TConfigConexao::De(*my);
    cfg.Password = QString::fromLatin1(c.senha);
    // ClonarConexao hands back a connection that is already open, and throws when the login is
    // refused instead of returning a closed one.
    if (c.conecta)
      EXPECT_TRUE(TC::ClonarConexao(cfg)->Connected());
    else
      EXPECT_ANY_THROW(TC::ClonarConexao(cfg));
  }
}

// A stored row without a snapshot time is compared by its last change, not by its creation.
TEST_F(Armazenamento, AStoredRowWithoutASnapshotGoesByItsLastChange)
{
  // As day numbers, the update below gives the row a creation of 45992 (2025-12-01) and a last
  // change of 46011 (2025-12-20). A snapshot of 46010.5 lies between the two and is dropped, which
  // shows that the last change decides; 46011.0 equals it and replaces the row.
  const struct {
    const char* chave;
    double snapshot;
    const char* total; // afterwards
  } casos[] = {
      {"s1", 46010.5, "10.0000"}, // after the row's creation, before its last change: dropped
      {"s2", 46011.0, "30.0000"}, // at its last change: replaces it
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.chave);
    const QString chave = QString::fromLatin1(c.chave);
    Salva(*Documento(chave, 46000.5));
    // Storing a document leaves a snapshot in the row, so a row without one has to be made by
    // hand.
    bvtest::banco::Exec(QStringLiteral("update dashboard_movimento set data_snapshot = null, created_at = "
                                       "'2025-12-01', updated_at = '2025-12-20' where chave_integracao = '%1'")
                            .arg(chave));
    auto p = Documento(chave, c.snapshot);
    p->Movimento->Total_geral = 30.0;
    Salva(*p);
    // 10.0000 is the total of the first store, 30.0000 that of the second, so the total tells
    // which version the row holds.
    EXPECT_EQ(Texto(QStringLiteral("select total_geral::text from dashboard_movimento where chave_integracao = '%1'")
                        .arg(chave)),
              QString::fromLatin1(c.total));
  }
}

// Calls the controller's helpers directly and stores nothing. First comes the question whether a
// new version may replace the stored one, then the time by which a movement is judged, then the
// stamping of the snapshot, and last what PrepararMovimento refuses and what it sets.
TEST_F(Armazenamento, ReplacementRuleAndSnapshotTime)
{
  // Builds a movement from day numbers, with Id 1 so that it counts as a stored row. A 0 leaves
  // the nullable snapshot or finishing time without a value, while the last change and the
  // creation are plain fields in which 0 itself stands for no time.
  auto m = [](double snap, double fech, double upd, double cri = 0) {
    TDashboardMovimento r;
    r.Id = 1;
    if (snap) r.Data_snapshot = TDateTime(snap);
    if (fech) r.Data_fechamento = TDateTime(fech);
    r.Updated_at = TDateTime(upd);
    r.Created_at = TDateTime(cri);
    return r;
  };
  // pode tells whether novo may take the place of stored. Each side is reduced to one reference
  // time, and the new one has to be at least as late as the stored one.
  struct Caso {
    const char* nome;
    TDashboardMovimento stored, novo;
    bool pode;
  } casos[] = {
      {"newer", m(10, 0, 0), m(11, 0, 0), true},
      {"as new", m(10, 0, 0), m(10, 0, 0), true},
      {"older", m(10, 0, 0), m(9, 0, 0), false},
      {"stored without any time", m(0, 0, 0), m(9, 0, 0), true},
      {"new without any time", m(10, 0, 0), m(0, 0, 0), false},
      {"finishing time stands in for the snapshot", m(0, 0, 12), m(0, 11, 0), false},
      {"stored without update time goes by its creation", m(0, 0, 0, 12), m(11, 0, 0), false},
      {"update time comes before creation", m(0, 0, 10, 12), m(11, 0, 0), true},
  };
  // In the finishing case the stored row has only its last change, 12, and the new one its
  // finishing time, 11, so it is refused. In the last case the stored row goes by its last change,
  // 10, and not by its creation, 12; that is why a new 11 is accepted.
  for (const Caso& c : casos) EXPECT_EQ(TC::PodeSubstituir(&c.stored, c.novo), c.pode) << c.nome;
  // With no stored row there is nothing to protect, so even a movement without any time is
  // accepted.
  EXPECT_TRUE(TC::PodeSubstituir(nullptr, m(0, 0, 0)));
  TDashboardMovimento naoGravado = m(10, 0, 0);
  // A key of 0 marks a summary that belongs to no row; so 9 gets through although the summary's
  // own time, 10, is later.
  naoGravado.Id = 0;
  EXPECT_TRUE(TC::PodeSubstituir(&naoGravado, m(9, 0, 0))) << "a summary that is no stored row";
  // The reference time: the snapshot, the cancellation, the finishing, the opening, the update, the creation.
  const auto referencia = [](int cancelado, int fechado, int aberto, int atualizado, int criado) {
    TDashboardMovimento r;
    if (cancelado) r.Data_cancelamento = TDateTime(cancelado);
    if (fechado) r.Data_fechamento = TDateTime(fechado);
    if (aberto) r.Data_abertura = TDateTime(aberto);
    r.Updated_at = TDateTime(atualizado);
    r.Created_at = TDateTime(criado);
    return TC::DataReferencia(&r).Val;
  };
  // Each line takes away the time that won in the line before, so the next in the order has to
  // answer: 5, then 6, 7, 8 and 9. With none left the result is 0, the same as for a null
  // movement.
  EXPECT_EQ(referencia(5, 6, 7, 8, 9), 5);
  EXPECT_EQ(referencia(0, 6, 7, 8, 9), 6);
  EXPECT_EQ(referencia(0, 0, 7, 8, 9), 7);
  EXPECT_EQ(referencia(0, 0, 0, 8, 9), 8);
  EXPECT_EQ(referencia(0, 0, 0, 0, 9), 9);
  EXPECT_EQ(referencia(0, 0, 0, 0, 0), 0);
  EXPECT_EQ(TC::DataReferencia(nullptr).Val, 0);

  // Without any time of its own the movement is stamped with the current one. The moment cannot be
  // known in advance, so the check only asks for a day after 40000, which is 2009-07-06.
  TDashboardMovimento semData;
  TC::DefinirDataSnapshot(&semData);
  EXPECT_GT(semData.Data_snapshot.GetValueOrDefault().Val, 40000);
  // A movement that has a finishing time takes it as its snapshot, fraction of the day included,
  // and not the current time.
  TDashboardMovimento comFechamento = m(0, 123.5, 0);
  TC::DefinirDataSnapshot(&comFechamento);
  EXPECT_EQ(comFechamento.Data_snapshot.GetValueOrDefault().Val, 123.5);
  TDashboardMovimento comAmbos = m(10, 123.5, 0);
  TC::DefinirDataSnapshot(&comAmbos);
  EXPECT_EQ(comAmbos.Data_snapshot.GetValueOrDefault().Val, 10) << "the builder's snapshot comes first";

  // Preparing a row without a movement, or with a blank key, is refused.
  try {
    // A null movement is refused with a message of its own, different from the one for a blank
    // key.
    TC::PrepararMovimento(nullptr, nullptr, QStringLiteral("{}"), 0);
    ADD_FAILURE() << "a row without its movement";
  } catch (const bv::Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Movimento do dashboard nao informado"));
  }
  // The key is judged without its blanks, and the refusal has to come before the first change:
  // afterwards Status_fila is still empty, where a prepared movement has PENDENTE.
  TDashboardMovimento semChave = m(10, 0, 0);
  semChave.Chave_integracao = QStringLiteral("  ");
  try {
    TC::PrepararMovimento(&semChave, nullptr, QStringLiteral("{}"), 0);
    ADD_FAILURE() << "a row without its key";
  } catch (const bv::Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Chave de integracao do dashboard nao informada"));
  }
  EXPECT_EQ(semChave.Status_fila, QString()) << "nothing prepared";

  // Without a stored row the movement goes in as a new row, whatever key it brings.
  TDashboardMovimento trazido = m(10, 0, 0);
  // A key left over in the movement. It has to be reset to 0, or the movement would pass for a row
  // that is already stored.
  trazido.Id = 77;
  trazido.Chave_integracao = QStringLiteral("k");
  TC::PrepararMovimento(&trazido, nullptr, QStringLiteral("{}"), 0);
  EXPECT_EQ(trazido.Id, 0);
  TDashboardMovimento semLinha = m(10, 0, 0);
  semLinha.Id = 0;
  TC::PrepararMovimento(&trazido, &semLinha, QStringLiteral("{}"), 0);
  EXPECT_EQ(trazido.Id, 0) << "a summary without a row key is no stored row";

  // A movement that carries a sender's state is prepared pending, its counters and times reset.
  TDashboardMovimento enviado = m(10, 0, 0);
  // A key is needed, or the call would refuse the movement before it resets anything.
  enviado.Chave_integracao = QStringLiteral("k");
  enviado.Status_fila = QStringLiteral("ENVIADO");
  enviado.Tentativas = 4;
  enviado.Ultima_tentativa_em = TDateTime(46000.1);
  enviado.Proxima_tentativa_em = TDateTime(46000.2);
  enviado.Enviado_em = TDateTime(46000.3);
  enviado.Ultimo_erro = QStringLiteral("falhou");
  // One call resets the queue fields filled above, so the movement is due for sending again, puts
  // the JSON text into Payload_json just as it was passed, and sets the company, 3.
  TC::PrepararMovimento(&enviado, nullptr, QStringLiteral("{\"a\":1}"), 3);
  EXPECT_EQ(enviado.Status_fila, QStringLiteral("PENDENTE"));
  EXPECT_EQ(enviado.Tentativas, 0);
  EXPECT_FALSE(enviado.Ultima_tentativa_em.HasValue());
  EXPECT_FALSE(enviado.Proxima_tentativa_em.HasValue());
  EXPECT_FALSE(enviado.Enviado_em.HasValue());
  EXPECT_TRUE(enviado.Ultimo_erro.isEmpty());
  EXPECT_EQ(enviado.Payload_json, QStringLiteral("{\"a\":1}"));
  EXPECT_EQ(enviado.Empresa_id, 3);
}

// A key that names one stored row and an origin that names another: the row of the key is the one replaced.
TEST_F(Armazenamento, TheKeyIsLookedUpBeforeTheOrigin)
{
  // Stores ka with the server number a and kb with the server number b, taken from the last letter
  // of each key.
  for (const char* chave : {"ka", "kb"}) {
    auto p = Documento(QString::fromLatin1(chave));
    p->Movimento->Origem = QStringLiteral("ENTREGA");
    p->Movimento->Cod_movimento_servidor = QString::fromLatin1(chave).right(1);
    Salva(*p);
  }
  // The key names the first row and the server number b the second. A look-up that tried the
  // origin first would replace kb; instead ka goes to 30 and kb stays at 10.
  auto novo = Documento(QStringLiteral("ka"), 46000.6);
  novo->Movimento->Origem = QStringLiteral("ENTREGA");
  novo->Movimento->Cod_movimento_servidor = QStringLiteral("b");
  novo->Movimento->Total_geral = 30.0;
  Salva(*novo);
  EXPECT_EQ(Texto("select string_agg(chave_integracao || ':' || total_geral, ',' order by id) from dashboard_movimento"),
            QStringLiteral("ka:30.0000,kb:10.0000"));
}

// The stored identity a payload takes: the stored device identifier, trimmed, when it has one (with the
// children that had none or the payload's former one), and the stored key as it was read.
TEST_F(Armazenamento, AStoredIdentityIsAdoptedOnlyWhereTheStoredRowHasOne)
{
  // Each case pairs a stored identity with what the payload has to hold afterwards. An id of 0
  // makes the summary no stored row, so its identifier and key are left aside even though they are
  // filled.
  struct Caso {
    const char* nome;
    int id;
    const char *imei, *chave;             // of the stored row
    const char *movimento, *filhos, *chaveFinal; // afterwards: the payload's imei, its children's, its key
  } casos[] = {
      {"a stored identifier and key", 5, "A", "k-a", "A", "A,A,C,A,A", "k-a"},
      {"a stored identifier with blanks, a key with blanks", 5, " A ", " k-a ", "A", "A,A,C,A,A", " k-a "},
      {"a blank stored identifier and key", 5, "  ", "  ", "B", "b,,C, b ,   ", "k-b"},
      {"no stored row", 0, "A", "k-a", "B", "b,,C, b ,   ", "k-b"},
  };
  for (const Caso& c : casos) {
    // Built without children, since the loop below adds five items whose identifiers cover the
    // comparison.
    auto p = Documento(QStringLiteral("k-b"), 46000.5, 0, 0);
    p->Movimento->Imei = QStringLiteral("B");
    // An item's own identifier is compared trimmed: blanks around the former one, or blanks alone, count
    // as the former one and as none.
    for (const char* imei : {"b", "", "C", " b ", "   "}) {
      auto i = std::make_unique<TDashboardMovimentoItem>();
      i->Imei = QString::fromLatin1(imei);
      p->Itens.Add(std::move(i));
    }
    TDashboardMovimento stored;
    stored.Id = c.id;
    stored.Imei = QString::fromLatin1(c.imei);
    stored.Chave_integracao = QString::fromLatin1(c.chave);
    // Works on the payload alone, without a connection. With the stored " A " the movement becomes
    // A and so do the items "b", empty, " b " and blank, while C stays: A,A,C,A,A. The key " k-a "
    // is taken with its blanks. A blank stored identifier or key changes nothing, and the items
    // then keep their own blanks too.
    TC::AdotarIdentidade(*p, &stored);
    QStringList filhos;
    for (const auto& i : p->Itens) filhos << i->Imei;
    EXPECT_EQ(p->Movimento->Imei, QString::fromLatin1(c.movimento)) << c.nome;
    EXPECT_EQ(filhos.join(u','), QString::fromLatin1(c.filhos)) << c.nome;
    EXPECT_EQ(p->Movimento->Chave_integracao, QString::fromLatin1(c.chaveFinal)) << c.nome;
  }
}

// The look-up settles on one number according to the origin: the order number for a table order,
// otherwise the server number, and the local number only if the server number is empty or 0. A
// table order without an order number finds nothing; it does not move on to the other numbers.
TEST_F(Armazenamento, TheOriginLookUpPicksOneDiscriminatorOrNone)
{
  // Stores one row a call. nullopt leaves a number without a value, which differs from the 0 that
  // e3 is given.
  auto guarda = [](const char* chave, const char* origem, std::optional<int> pedido, const char* servidor,
                   std::optional<int> app) {
    auto p = Documento(QString::fromLatin1(chave));
    TDashboardMovimento& m = *p->Movimento;
    m.Origem = QString::fromLatin1(origem);
    if (pedido) m.Cod_pedido = *pedido;
    m.Cod_movimento_servidor = QString::fromLatin1(servidor);
    if (app) m.Cod_movimento_app = *app;
    Salva(*p);
  };
  // The origin is stored as " mesa ", so recognising a table order has to see through blanks and
  // letter case. This row also holds the server number 55 and the local number 7, which the second
  // case brings without finding it.
  guarda("m1", " mesa ", 40, "55", 7);
  guarda("e1", "ENTREGA", std::nullopt, "55", 7);
  guarda("e2", "ENTREGA", std::nullopt, "0", 9);
  guarda("e3", "ENTREGA", std::nullopt, "0", 0); // what a look-up by a local number of 0 would find
  struct Caso {
    const char* nome;
    const char* origem;
    std::optional<int> pedido;
    const char* servidor;
    std::optional<int> app;
    const char* cnpj;
    const char* achada; // empty: none
  } casos[] = {
      {"a table order goes by its order number, whatever its other numbers", " mesa ", 40, "99", 1, nullptr, "m1"},
      {"a table order without an order number is not looked up", " mesa ", std::nullopt, "55", 7, nullptr, ""},
      {"another origin goes by the server number, trimmed", "ENTREGA", 40, " 55 ", 9, nullptr, "e1"},
      {"a server number of 0 gives way to the local number", "ENTREGA", std::nullopt, "0", 9, nullptr, "e2"},
      {"an empty server number gives way to the local number", "ENTREGA", std::nullopt, "", 9, nullptr, "e2"},
      {"no server number and a local number of 0", "ENTREGA", std::nullopt, "0", 0, nullptr, ""},
      {"no server number and a negative local number", "ENTREGA", std::nullopt, "0", -9, nullptr, ""},
      {"no server number and no local number", "ENTREGA", std::nullopt, "", std::nullopt, nullptr, ""},
      {"another emitter", "ENTREGA", std::nullopt, "55", 7, "99888777000166", ""},
      {"a blank emitter is not looked up", "ENTREGA", std::nullopt, "55", 7, "  ", ""},
      {"the emitter goes as it is, blanks and all", "ENTREGA", std::nullopt, "55", 7, " 11222333000181 ", ""},
      {"a blank origin is not looked up", "  ", 40, "55", 7, nullptr, ""},
  };
  // In the first case no stored row has the server number 99 or the local number 1, so only the
  // order number 40 can lead to m1. In the third the local number 9 belongs to e2, yet the server
  // number 55, once trimmed, decides for e1. In the fourth the 0 counts as no server number, and
  // the same 9 now leads to e2.
  for (const Caso& c : casos) {
    TDashboardMovimento m;
    m.Origem = QString::fromLatin1(c.origem);
    if (c.pedido) m.Cod_pedido = *c.pedido;
    m.Cod_movimento_servidor = QString::fromLatin1(c.servidor);
    if (c.app) m.Cod_movimento_app = *c.app;
    // A null emitter in the case stands for the one that Documento gives the stored rows.
    m.Cnpj_emitente = c.cnpj ? QString::fromLatin1(c.cnpj) : QStringLiteral("11222333000181");
    const auto r = TC::BuscarPorOrigem(&bvtest::banco::Conexao(), 0, &m);
    // An empty result is compared as an empty key, so "nothing found" and a wrong row fail in the
    // same readable way.
    EXPECT_EQ(r ? r->Chave_integracao : QString(), QString::fromLatin1(c.achada)) << c.nome;
  }

  // The key goes as it is passed, blanks and all; a look-up reads the row's summary alone.
  const auto achada = TC::BuscarPorChave(&bvtest::banco::Conexao(), 0, QStringLiteral("e1"));
  // ASSERT, because the lines after it read through the pointer.
  ASSERT_TRUE(achada);
  EXPECT_GT(achada->Id, 0);
  // The stored row has the origin ENTREGA and the local number 7, so the empty fields come from
  // the look-up not reading them. A caller must not take them for the row's values.
  EXPECT_EQ(achada->Origem, QString()) << "only the summary's columns are read";
  EXPECT_FALSE(achada->Cod_movimento_app.HasValue());
  EXPECT_FALSE(TC::BuscarPorChave(&bvtest::banco::Conexao(), 0, QStringLiteral(" e1 ")));
  EXPECT_FALSE(TC::BuscarPorChave(&bvtest::banco::Conexao(), 0, QStringLiteral("  ")));

  // A blank key found through the origin takes the stored key and is stored; a child keeps its own first time.
  auto semChave = Documento(QStringLiteral("  "), 46000.8, 1, 1);
  // The server number 55 under ENTREGA leads to e1, whose row this version takes over, so the
  // count below stays at 4. On its own a blank key would be refused.
  semChave->Movimento->Origem = QStringLiteral("ENTREGA");
  semChave->Movimento->Cod_movimento_servidor = QStringLiteral("55");
  semChave->Itens[0].Created_at = TDateTime(45000.25);
  Salva(*semChave);
  EXPECT_EQ(Numero("select count(*) from dashboard_movimento"), 4);
  // 46000.8 is 19:12 on 2025-12-09, while the four stores before it carry noon, so the condition
  // picks out the new version alone.
  EXPECT_EQ(Texto("select chave_integracao from dashboard_movimento where data_snapshot > '2025-12-09 13:00'"),
            QStringLiteral("e1"));
  // Three facts in one text: the item keeps the creation time it brought (45000.25), its last
  // change is not later than the payment's, and the payment, which brought no creation time, has
  // two equal times.
  EXPECT_EQ(Texto("select to_char(i.created_at, 'YYYY-MM-DD HH24') || '/' || (i.updated_at <= g.updated_at) || '/' || "
                  "(g.created_at = g.updated_at) from dashboard_movimento_item i join dashboard_movimento_pgto g "
                  "using (dashboard_movimento_id) where dashboard_movimento_id = (select id from dashboard_movimento where "
                  "chave_integracao = 'e1')"),
            QStringLiteral("2023-03-15 06/true/true"));

  // Of two rows of one origin, the one of the lowest key, whichever was stored first.
  bvtest::banco::Exec("insert into dashboard_movimento (id, chave_integracao, origem, operacao, tipo, status_movimento, "
                      "cnpj_emitente, imei, cod_movimento_servidor, payload_json) values "
                      "(900, 'o900', 'BALCAO', 'F', 'BALCAO', 'FECHADA', '11222333000181', '', '77', '{}'), "
                      "(800, 'o800', 'BALCAO', 'F', 'BALCAO', 'FECHADA', '11222333000181', '', '77', '{}')");
  // The two rows were inserted by hand with the higher id first, so the order of insertion and the
  // order of the keys disagree. The look-up orders by id and takes one row, which gives 800.
  TDashboardMovimento balcao;
  balcao.Origem = QStringLiteral("BALCAO");
  balcao.Cnpj_emitente = QStringLiteral("11222333000181");
  balcao.Cod_movimento_servidor = QStringLiteral("77");
  const auto primeira = TC::BuscarPorOrigem(&bvtest::banco::Conexao(), 0, &balcao);
  ASSERT_TRUE(primeira);
  EXPECT_EQ(primeira->Id, 800);
  EXPECT_EQ(primeira->Chave_integracao, QStringLiteral("o800"));
}

// Each look-up is its own statement, one piece a line: the key or the origin, the company only for a positive
// company on MySQL, the one discriminator, then the order and the limit.
TEST_F(Armazenamento, TheLookUpsAreBuiltLineByLine)
{
  // The company filter exists only on MySQL, so those cases need a connection of their own beside
  // the default PostgreSQL one.
  auto my = bvtest::OpenConnection(bvtest::My());
  bvtest::ExecutaScript(*my, QStringLiteral(BV_SOURCE_DIR "/sql/mysql/dashboard_movimento.sql"),
                        {QStringLiteral("dashboard_movimento_item"), QStringLiteral("dashboard_movimento_pgto"),
                         QStringLiteral("dashboard_movimento")});
  // The text is compared blank for blank, so the three blanks before from and the one at the end
  // of a line are part of the expectation. The six columns are what a look-up reads of a row: its
  // key, its times, and the identity to adopt.
  const QString resumo = QStringLiteral(
      "select id, created_at, updated_at, data_snapshot, chave_integracao, imei   from dashboard_movimento ");
  const QString chave = resumo + QStringLiteral(" where chave_integracao = :chave_integracao ");
  const QString origem = resumo + QStringLiteral(" where origem = :origem    and cnpj_emitente = :cnpj_emitente ");
  const QString empresa = QStringLiteral("   and empresa_id = :empresa_id ");
  const QString fim = QStringLiteral(" order by id  limit 1");
  // Builds the movement whose numbers decide which discriminator line is expected; the emitter is
  // the same in all of them.
  const auto movimento = [](const char* o, std::optional<int> pedido, const char* servidor, std::optional<int> app) {
    TDashboardMovimento m;
    m.Origem = QString::fromLatin1(o);
    m.Cnpj_emitente = QStringLiteral("11222333000181");
    if (pedido) m.Cod_pedido = *pedido;
    m.Cod_movimento_servidor = QString::fromLatin1(servidor);
    if (app) m.Cod_movimento_app = *app;
    return m;
  };
  // A case without a movement goes through the look-up by key. The first one passes company 3 to
  // PostgreSQL and expects no company line, since the table there has no such column.
  const struct {
    const char* caso;
    bv::db::Connection* con;
    int empresa;
    std::optional<TDashboardMovimento> m; // none: by the key
    QStringList linhas;
  } casos[] = {
      {"key, PostgreSQL", &bvtest::banco::Conexao(), 3, std::nullopt, {chave, fim}},
      {"key, MySQL, company 3", my.get(), 3, std::nullopt, {chave, empresa, fim}},
      {"key, MySQL, company 0", my.get(), 0, std::nullopt, {chave, fim}},
      {"table order", &bvtest::banco::Conexao(), 0, movimento("MESA", 40, "55", 7),
       {origem, QStringLiteral("   and cod_pedido = :cod_pedido "), fim}},
      {"server number, MySQL, company 3", my.get(), 3, movimento("ENTREGA", 40, "55", 7),
       {origem, empresa, QStringLiteral("   and cod_movimento_servidor = :cod_movimento_servidor "), fim}},
      {"local number", &bvtest::banco::Conexao(), 0, movimento("ENTREGA", std::nullopt, "0", 7),
       {origem, QStringLiteral("   and cod_movimento_app = :cod_movimento_app "), fim}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    QStringList textos;
    // Gathers the texts sent to the database while the lambda runs. Whether a row is found does
    // not matter here.
    bvtest::IdasAoBanco(
        [&] {
          if (c.m) TC::BuscarPorOrigem(c.con, c.empresa, &*c.m);
          else TC::BuscarPorChave(c.con, c.empresa, QStringLiteral("k1"));
        },
        &textos);
    textos.removeDuplicates(); // a statement prepared, then run
    // Once repeats are removed a look-up has to leave one text, so it may not send a second query;
    // ASSERT also keeps the index on the next line valid.
    ASSERT_EQ(textos.size(), 1) << textos.join(u'\n').toStdString();
    EXPECT_EQ(textos[0], c.linhas.join(u'\n'));
  }
}

// Both answers depend on the provider name and the company alone, so the connection is never
// opened. "postgresql" shows that letter case does not matter, and -1 that a negative company
// filters no more than 0 does.
TEST_F(Armazenamento, OnlyAPositiveCompanyOnAnotherProviderFiltersByCompany)
{
  struct Caso {
    const char* provedor;
    int empresa;
    bool filtra, postgre;
  } casos[] = {
      {"PostgreSQL", 3, false, true}, {"postgresql", 0, false, true}, {"MySQL", 3, true, false},
      {"MySQL", 0, false, false},     {"MySQL", -1, false, false},
  };
  for (const Caso& c : casos) {
    bv::db::Connection con;
    con.SetProviderName(QString::fromLatin1(c.provedor));
    EXPECT_EQ(TC::FiltraEmpresa(&con, c.empresa), c.filtra) << c.provedor << " " << c.empresa;
    EXPECT_EQ(TC::IsPostgre(&con), c.postgre) << c.provedor;
  }
}

// The store cuts child texts to their width before they are written, because PostgreSQL raises an
// error for a text too long for its varchar, and that would fail the whole document.
TEST_F(Armazenamento, ChildTextsAreCutToTheirWidthAndAnItemlessVersionLeavesNoItems)
{
  auto p = Documento(QStringLiteral("k2"), 46000.5, 1, 2);
  // The x tail begins exactly where the column ends, at 120 here and at 255 in the next line, so a
  // single x read back would show a cut in the wrong place.
  p->Itens[0].Grupo = QString(120, 'g') + QString(10, 'x');
  p->Itens[0].Descricao = QString(255, 'd') + QString(45, 'x');
  p->Pagamentos[0].Nsu = QString(120, 'n') + QString(10, 'x');
  // More than 5000 characters in a column of type text. Cutting them would also break the JSON
  // inside.
  p->Pagamentos[0].Extras = QStringLiteral(R"({"nsu":")") + QString(5000, 'e') + QStringLiteral(R"("})");
  Salva(*p);
  EXPECT_EQ(Texto("select length(grupo) || '/' || length(descricao) from dashboard_movimento_item"),
            QStringLiteral("120/255"));
  EXPECT_EQ(Texto("select grupo || descricao from dashboard_movimento_item"), QString(120, 'g') + QString(255, 'd'))
      << "the first characters kept";
  for (const auto& g : p->Pagamentos) EXPECT_EQ(g->Id, 0);
  // A payment's reference keeps its first 120 characters; its extras, of no width, are never cut.
  EXPECT_EQ(Texto("select nsu from dashboard_movimento_pgto where sequencia = 1"), QString(120, 'n'));
  EXPECT_EQ(Texto("select extras from dashboard_movimento_pgto where sequencia = 1"), p->Pagamentos[0].Extras);

  // An older document with empty lists must not empty the stored ones: both payments stay.
  auto antigo = Documento(QStringLiteral("k2"), 46000.4, 0, 0);
  Salva(*antigo);
  EXPECT_EQ(Numero("select count(*) from dashboard_movimento_pgto"), 2);

  // A newer one with an empty item list does empty them: no item remains, and one payment takes
  // the place of two.
  auto semItens = Documento(QStringLiteral("k2"), 46000.6, 0, 1);
  Salva(*semItens);
  EXPECT_EQ(Numero("select count(*) from dashboard_movimento_item"), 0);
  EXPECT_EQ(Numero("select count(*) from dashboard_movimento_pgto"), 1);
}

// A movement of thousands of items goes bound like any other: every row stored, an apostrophe kept.
TEST_F(Armazenamento, AMovementOfThousandsOfItemsIsStoredWholeWithItsApostrophes)
{
  auto p = Documento(QStringLiteral("k5"), 46000.5, 2858, 0);
  // Sequences start at 1, so index 2857 is the item with sequence 2858, the last of the list. The
  // apostrophe would end an SQL literal if the text were written into the statement as it is, and
  // the letter outside ASCII checks the encoding on the way.
  p->Itens[2857].Descricao = QStringLiteral("Pão d'água");
  Salva(*p);
  EXPECT_EQ(Numero("select count(*) from dashboard_movimento_item"), 2858);
  EXPECT_EQ(Texto("select descricao from dashboard_movimento_item where sequencia = 2858"), QStringLiteral("Pão d'água"));
}

// Each store of a document writes its whole set of items anew: new row keys under the movement, one store
// time for every item, a creation time an item brings kept, and no value or zero stored as NULL.
TEST_F(Armazenamento, EachStoreWritesTheItemsAnewWithOneStoreTime)
{
  auto primeiro = Documento(QStringLiteral("k3"), 46000.5, 3, 2);
  // The only item that brings a creation time; the other two are given the store's.
  primeiro->Itens[0].Created_at = TDateTime(45000.25);
  // An explicit zero discount has to end as NULL, like the discounts of the other two, which were
  // not set.
  primeiro->Itens[2].Desconto = 0.0;
  Salva(*primeiro);
  const int64_t id = Numero("select id from dashboard_movimento");
  // For each item: the sequence, whether it hangs on this movement, the discount, and whether
  // creation and last change are equal. Item 1 ends in f because it kept its creation in 2023;
  // items 2 and 3 end in t because they took the store time for both.
  EXPECT_EQ(Texto("select string_agg(concat_ws('|', sequencia, dashboard_movimento_id = " + QString::number(id) +
                  ", coalesce(desconto::text, 'null'), created_at = updated_at), ',' order by sequencia) "
                  "from dashboard_movimento_item"),
            QStringLiteral("1|t|null|f,2|t|null|t,3|t|null|t"));
  EXPECT_EQ(Texto("select to_char(created_at, 'YYYY-MM-DD HH24:MI') from dashboard_movimento_item where sequencia = 1"),
            QStringLiteral("2023-03-15 06:00"));
  EXPECT_EQ(Numero("select count(distinct updated_at) from dashboard_movimento_item"), 1);
  // Each list takes the time once, the payments after the items.
  EXPECT_EQ(Numero("select count(distinct updated_at) from dashboard_movimento_pgto"), 1);
  // Pairs each payment with each item and counts the pairs in which the payment is the earlier
  // one. Equal times pass.
  EXPECT_EQ(Numero("select count(*) from dashboard_movimento_pgto g, dashboard_movimento_item i "
                   "where g.updated_at < i.updated_at"),
            0)
      << "the payments' store time is taken after the items'";
  EXPECT_EQ(Numero("select count(*) from dashboard_movimento_pgto"), 2);
  // The highest item key so far. The rows of the next store have to lie above it, which tells rows
  // inserted anew from rows written over.
  const int64_t ultimo = Numero("select max(id) from dashboard_movimento_item");

  auto segundo = Documento(QStringLiteral("k3"), 46000.6, 2, 0);
  Salva(*segundo);
  EXPECT_EQ(Numero(QStringLiteral("select count(*) from dashboard_movimento_item where id > :u and "
                                  "dashboard_movimento_id = :id"),
                   {{"u", ultimo}, {"id", id}}),
            2)
      << "only the new rows remain, under new keys";
  EXPECT_EQ(Numero("select count(*) from dashboard_movimento_item"), 2);
  // A replacing store leaves the children in the payload without keys too, as a first store does.
  for (const auto& i : segundo->Itens) EXPECT_EQ(i->Id, 0);
}

// On MySQL the rows carry the company: with company 0 the old items go whatever company they carry and the
// new ones are stored under company 0.
TEST_F(Armazenamento, OnMySqlCompanyZeroReplacesEveryItemOfTheMovement)
{
  auto my = bvtest::OpenConnection(bvtest::My());
  bvtest::ExecutaScript(*my, QStringLiteral(BV_SOURCE_DIR "/sql/mysql/dashboard_movimento.sql"),
                        {QStringLiteral("dashboard_movimento_item"), QStringLiteral("dashboard_movimento_pgto"),
                         QStringLiteral("dashboard_movimento")});
  auto primeiro = Documento(QStringLiteral("k4"), 46000.5, 2, 1);
  // SalvarPayloadEm writes on the connection it is given, where SalvarPayload opens one from a
  // configuration; that lets this test choose the MySQL one.
  TC::SalvarPayloadEm(primeiro.get(), 0, my.get());
  const int64_t id = bvtest::Scalar(*my, QStringLiteral("select id from dashboard_movimento"));
  // MySQL prints a true comparison as 1, so "1|0|1" reads: item 1, company 0, belongs to the
  // movement.
  EXPECT_EQ(bvtest::Texto(*my, QStringLiteral("select group_concat(concat(sequencia, '|', empresa_id, '|', "
                                              "dashboard_movimento_id = ") + QString::number(id) +
                                   QStringLiteral(") order by sequencia) from dashboard_movimento_item")),
            QStringLiteral("1|0|1,2|0|1"));
  EXPECT_EQ(bvtest::Texto(*my, QStringLiteral("select concat(sequencia, '|', empresa_id, '|', valor_pago, '|', "
                                              "dashboard_movimento_id = ") + QString::number(id) +
                                   QStringLiteral(") from dashboard_movimento_pgto")),
            QStringLiteral("1|0|10.0000|1"));
  // A row of company 5 under the same movement, put in by hand. A delete that asked for company 0
  // would leave it behind, and the next check would show a second item.
  bvtest::Executa(*my, QStringLiteral("insert into dashboard_movimento_item (empresa_id, dashboard_movimento_id, "
                                   "sequencia) values (5, :id, 9)"),
               {{"id", id}});
  // The same for the payments. The next version brings none, so their count has to come down to 0.
  bvtest::Executa(*my, QStringLiteral("insert into dashboard_movimento_pgto (empresa_id, dashboard_movimento_id, "
                                   "sequencia) values (5, :id, 9)"),
               {{"id", id}});
  auto segundo = Documento(QStringLiteral("k4"), 46000.6, 1, 0);
  segundo->Movimento->Total_geral = 20.0;
  TC::SalvarPayloadEm(segundo.get(), 0, my.get());
  // The stored row is written over under its own key, not added beside it.
  EXPECT_EQ(bvtest::Texto(*my, QStringLiteral("select group_concat(concat(id, '|', total_geral)) from "
                                              "dashboard_movimento")),
            QString::number(id) + QStringLiteral("|20.0000"));
  // On a replacement the payload's movement takes the key of the stored row, just as it takes the
  // new key on a first store.
  EXPECT_EQ(segundo->Movimento->Id, id);
  EXPECT_EQ(bvtest::Texto(*my, QStringLiteral("select group_concat(concat(sequencia, '|', empresa_id) order by "
                                              "sequencia) from dashboard_movimento_item")),
            QStringLiteral("1|0"));
  EXPECT_EQ(bvtest::Scalar(*my, QStringLiteral("select count(*) from dashboard_movimento_pgto")), 0);
  // A positive company on MySQL filters the look-ups by company.
  segundo->Movimento->Cod_movimento_servidor = QStringLiteral("55");
  // Documento leaves the server number at "0", which the look-up by origin does not use, so both
  // the row and the movement are given 55.
  bvtest::Executa(*my, QStringLiteral("update dashboard_movimento set cod_movimento_servidor = '55'"));
  // The row belongs to company 0. Asking with 0 adds no filter and finds it; asking with 3 looks
  // for rows of company 3 and finds nothing, by key and by origin alike.
  for (int empresa : {0, 3}) {
    EXPECT_EQ(TC::BuscarPorChave(my.get(), empresa, QStringLiteral("k4")) != nullptr, empresa == 0) << empresa;
    EXPECT_EQ(TC::BuscarPorOrigem(my.get(), empresa, segundo->Movimento.get()) != nullptr, empresa == 0) << empresa;
  }
}

// A stored movement's items replaced, statement by statement, on each dialect: the delete by the movement's key
// (a positive company on MySQL added as text), then one insert of every item without the row key, MySQL's
// starting with the company.
TEST_F(Armazenamento, TheItemAndPaymentStatementsOfEachDialect)
{
  auto my = bvtest::OpenConnection(bvtest::My());
  bvtest::ExecutaScript(*my, QStringLiteral(BV_SOURCE_DIR "/sql/mysql/dashboard_movimento.sql"),
                        {QStringLiteral("dashboard_movimento_item"), QStringLiteral("dashboard_movimento_pgto"),
                         QStringLiteral("dashboard_movimento")});
  // The insert columns in the order of the record's mapping, without Id and Empresa_id. The
  // company comes from the case below, because only MySQL has that column.
  const struct {
    const char* tabela;
    QString colunas;
  } tabelas[] = {
      {"dashboard_movimento_item",
       QStringLiteral("dashboard_movimento_id, sequencia, cod_produto, cod_grupo, grupo, descricao, quantidade, "
                      "valor_unitario, valor_total, desconto, acrescimo, observacao, situacao, cancelado, "
                      "cod_funcionario, funcionario, imei, unidade, extras, created_at, updated_at")},
      {"dashboard_movimento_pgto",
       QStringLiteral("dashboard_movimento_id, sequencia, cod_forma_pagamento, descricao_forma_pagamento, valor_pago, "
                      "troco, data_pagamento, cancelado, cod_funcionario, funcionario, imei, nome_pagador, nsu, "
                      "bandeira, tipo_operacao, documento_vinculado, tef, numero_parcela, data_vencimento, extras, "
                      "created_at, updated_at")},
  };
  // filtro is what the delete has to say after the movement's key, and empresaColuna what the
  // insert has to name before the other columns. With company 0 MySQL drops the filter but still
  // writes the column.
  const struct {
    const char* caso;
    bv::db::Connection* con;
    int empresa;
    const char* filtro; // after the movement's id
    const char* empresaColuna;
  } casos[] = {
      {"PostgreSQL", &bvtest::banco::Conexao(), 0, "", ""},
      {"MySQL, company 3", my.get(), 3, " and empresa_id = 3", "empresa_id, "},
      {"MySQL, company 0", my.get(), 0, "", "empresa_id, "},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    // Company 0 gives the key k8-0 twice, but in two different databases, so the cases do not
    // meet.
    const QString chave = QStringLiteral("k8-%1").arg(k.empresa);
    // A first version has to be there, or the next store would be a new row and delete nothing.
    // The temporary document lives until the call has ended, so the raw pointer stays valid that
    // long.
    TC::SalvarPayloadEm(Documento(chave, 46000.5, 1, 1).get(), k.empresa, k.con);
    auto novo = Documento(chave, 46000.6, 2, 2);
    QStringList textos;
    // Only the replacing store is recorded, so the statements of the first one do not blur the
    // counts below.
    bvtest::IdasAoBanco([&] { TC::SalvarPayloadEm(novo.get(), k.empresa, k.con); }, &textos);
    textos.removeDuplicates(); // a statement prepared, then run
    for (const auto& t : tabelas) {
      SCOPED_TRACE(t.tabela);
      const QString tabela = QString::fromLatin1(t.tabela);
      QStringList apagas, insercoes;
      for (const QString& c : textos) {
        // Folding blanks and line breaks makes the layout of the statement irrelevant. The blank
        // expected after the table name keeps a longer name with the same beginning from matching.
        const QString u = c.simplified();
        if (u.startsWith(QStringLiteral("delete from ") + tabela + u' ', Qt::CaseInsensitive)) apagas << u;
        if (u.startsWith(QStringLiteral("insert into ") + tabela + u' ', Qt::CaseInsensitive)) insercoes << u;
      }
      ASSERT_EQ(apagas.size(), 1) << apagas.join(u'\n').toStdString();
      // The movement's key goes as a parameter, whereas the company is written into the text as a
      // number. The comparison is made in lower case.
      EXPECT_EQ(apagas[0].toLower(), QStringLiteral("delete from ") + tabela +
                                         QStringLiteral(" where dashboard_movimento_id = :p_0") +
                                         QString::fromLatin1(k.filtro));
      ASSERT_EQ(insercoes.size(), 1);
      const QString& ins = insercoes[0];
      // Takes what stands between the first pair of parentheses: "insert into t (a, b) values ..."
      // gives "a, b".
      EXPECT_EQ(ins.section(QLatin1Char('('), 1, 1).section(QLatin1Char(')'), 0, 0),
                QString::fromLatin1(k.empresaColuna) + t.colunas)
          << ins.toStdString();
      // The recorded text ends with the number of rows. Together with the single insert found
      // above it shows that both children went in one statement.
      EXPECT_TRUE(ins.endsWith(QLatin1String(": 2 registros"))) << "one row a child: " << ins.toStdString();
    }
    // The items' statements come before the payments': both deletes, then both inserts.
    QStringList ordem;
    // Walks the texts in the order they were sent and keeps the child statements alone, so a
    // swapped pair changes the list while statements on the movement itself do not.
    for (const QString& c : textos)
      for (const char* inicio : {"delete from dashboard_movimento_item ", "delete from dashboard_movimento_pgto ",
                                 "insert into dashboard_movimento_item ", "insert into dashboard_movimento_pgto "})
        if (c.simplified().toLower().startsWith(QLatin1String(inicio))) ordem << QString::fromLatin1(inicio).trimmed();
    EXPECT_EQ(ordem, QStringList({"delete from dashboard_movimento_item", "delete from dashboard_movimento_pgto",
                                  "insert into dashboard_movimento_item", "insert into dashboard_movimento_pgto"}));
  }
}

// The child statements of a store: a first store deletes nothing, an empty list inserts nothing, a newer
// snapshot deletes both sets, an older one touches neither.
TEST_F(Armazenamento, EachStoreRunsOnlyTheChildStatementsItNeeds)
{
  // Stores the payload and sums up what was sent to the child tables as two pairs, the items
  // first: "DI D-" means that items were deleted and inserted and payments only deleted.
  auto filhos = [](TDashboardMovimentoPayload& p) {
    QStringList textos;
    bvtest::IdasAoBanco([&] { Salva(p); }, &textos);
    QString r;
    for (const char* tabela : {"dashboard_movimento_item ", "dashboard_movimento_pgto "}) {
      const QString t = QString::fromLatin1(tabela);
      bool apaga = false, insere = false;
      for (const QString& c : textos) {
        // simplified also trims the end, so a blank is put back to let a statement that stops at
        // the table name match the prefix.
        const QString u = c.simplified().toLower() + u' ';
        apaga |= u.startsWith(QStringLiteral("delete from ") + t);
        insere |= u.startsWith(QStringLiteral("insert into ") + t);
      }
      // A dash stands for a statement that was not sent. The blank after the second pair goes with
      // the final trim.
      r += (apaga ? u'D' : u'-') + QString(insere ? u'I' : u'-') + u' ';
    }
    return r.trimmed();
  };
  struct Caso {
    const char* nome;
    double snapshot;
    int itens, pagamentos;
    const char* comandos; // items, payments: D delete, I insert
  } casos[] = {
      {"first store, items without payments", 46000.5, 2, 0, "-I --"},
      {"newer snapshot without items", 46000.6, 0, 1, "D- DI"},
      {"newer snapshot with both", 46000.7, 1, 2, "DI DI"},
      {"older snapshot", 46000.4, 3, 3, "-- --"},
  };
  // The cases share the key k6 and depend on their order, each one finding what the one before
  // left. A delete is sent without asking whether children exist: in the second case the payments
  // are deleted although the first store brought none.
  for (const Caso& c : casos) {
    auto p = Documento(QStringLiteral("k6"), c.snapshot, c.itens, c.pagamentos);
    EXPECT_EQ(filhos(*p), QString::fromLatin1(c.comandos)) << c.nome;
  }
  // One item and two payments are what the third case stored; the older fourth one, with three of
  // each, changed nothing.
  EXPECT_EQ(Numero("select count(*) from dashboard_movimento_item"), 1);
  EXPECT_EQ(Numero("select count(*) from dashboard_movimento_pgto"), 2);
  // A newer snapshot without payments removes the stored ones and inserts none.
  auto semPagamentos = Documento(QStringLiteral("k6"), 46000.8, 1, 0);
  EXPECT_EQ(filhos(*semPagamentos), QStringLiteral("DI D-"));
  EXPECT_EQ(Numero("select count(*) from dashboard_movimento_pgto"), 0);
}

// Only a child's creation time of exactly 0 takes the store's time; any other, one before 1900 too, stays.
TEST_F(Armazenamento, OnlyAChildCreationTimeOfZeroTakesTheStoreTime)
{
  auto p = Documento(QStringLiteral("k7"), 46000.5, 2, 1);
  p->Movimento->Created_at = TDateTime(-1.5); // a new movement's time other than 0 stays too
  // A negative day number lies before the calendar's day 0, 1899-12-30. It is not 0, so it counts
  // as a time of the child's own; the second item is left at 0 for comparison.
  p->Itens[0].Created_at = TDateTime(-1.5);
  p->Pagamentos[0].Created_at = TDateTime(-1.5);
  Salva(*p);
  // true is the early time that the first item kept, false the store time given to the second.
  EXPECT_EQ(Texto("select string_agg((created_at < '1900-01-01')::text, ',' order by sequencia) from "
                  "dashboard_movimento_item"),
            QStringLiteral("true,false"));
  EXPECT_EQ(Texto("select (created_at < '1900-01-01')::text from dashboard_movimento_pgto"), QStringLiteral("true"));
  EXPECT_EQ(Texto("select (created_at < '1900-01-01')::text from dashboard_movimento"), QStringLiteral("true"));
}

// Preparing a child list: no key, the company, the movement, and the one store time given for every element
// (as its creation time only where it had none).
TEST(ArmazenamentoFilhos, EveryChildOfAListTakesTheOneStoreTime)
{
  // The lists are prepared in memory, without a connection or a stored movement, so the times can
  // be compared with exact numbers.
  bv::TObjectList<TDashboardMovimentoItem> itens;
  bv::TObjectList<TDashboardMovimentoPgto> pagamentos;
  // The middle child brings a creation time and its neighbours none, so a value carried over from
  // one child to the next would show.
  for (double criado : {0.0, 45000.25, 0.0}) {
    auto i = std::make_unique<TDashboardMovimentoItem>();
    // A leftover key, which preparing has to set back to 0 so that the child goes in as a new row.
    i->Id = 9;
    i->Created_at = TDateTime(criado);
    itens.Add(std::move(i));
    auto g = std::make_unique<TDashboardMovimentoPgto>();
    g->Id = 9;
    g->Created_at = TDateTime(criado);
    pagamentos.Add(std::move(g));
  }
  // 7 is the movement's key and 3 the company. In the text built below the company stands before
  // the movement.
  TC::PrepararItens(itens, 7, 3, TDateTime(46000.5));
  TC::PrepararPagamentos(pagamentos, 7, 3, TDateTime(46000.5));
  // Writes key, company, movement, creation and last change of one child as text. It is generic
  // because items and payments have these fields in common, and two decimals are enough to tell
  // .25 from .50.
  const auto linha = [](const auto& e) {
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(e.Id)
        .arg(e.Empresa_id)
        .arg(e.Dashboard_movimento_id)
        .arg(e.Created_at.Val, 0, 'f', 2)
        .arg(e.Updated_at.Val, 0, 'f', 2);
  };
  QStringList r;
  for (const auto& i : itens) r << linha(*i);
  for (const auto& g : pagamentos) r << linha(*g);
  const QStringList lista = {"0|3|7|46000.50|46000.50", "0|3|7|45000.25|46000.50", "0|3|7|46000.50|46000.50"};
  // r holds the three items and then the three payments. Both kinds follow the same rule, so the
  // expected list stands there twice.
  EXPECT_EQ(r, lista + lista);
}

// The child records' mappings, property by property: columns, table alias, markers and widths.
TEST(MapeamentoDashboard, ItemAndPaymentRecordsMapEveryColumnInOrder)
{
  const bv::EntityMeta& item = TDashboardMovimentoItem::Meta();
  EXPECT_EQ(item.GetTableName(true, true), QStringLiteral("dashboard_movimento_item di"));
  // The alias comes with the second flag whether or not the first one is set.
  EXPECT_EQ(item.GetTableName(false, true), QStringLiteral("dashboard_movimento_item di"));
  // Apart from Id and Empresa_id, the order is that of the insert columns expected in the
  // statement test above, so moving a property of the record changes both.
  static const bvtest::PropEsperada itens[] = {
      {"Id", "id", "id", "di", "PKPg AutoIncPG PKMy AutoIncMy", "", 0, 0},
      {"Empresa_id", "empresa_id", "empresa_id", "di", "IgnorePg PKMy", "", 0, 0},
      {"Dashboard_movimento_id", "dashboard_movimento_id", "dashboard_movimento_id", "di", "FKPg FKMy", "", 0, 0},
      {"Sequencia", "sequencia", "sequencia", "di", "", "", 0, 0},
      {"Cod_produto", "cod_produto", "cod_produto", "di", "", "", 0, 0},
      {"Cod_grupo", "cod_grupo", "cod_grupo", "di", "", "", 0, 0},
      {"Grupo", "grupo", "grupo", "di", "", "", 120, 0},
      {"Descricao", "descricao", "descricao", "di", "", "", 255, 0},
      {"Quantidade", "quantidade", "quantidade", "di", "", "", 0, 0},
      {"Valor_unitario", "valor_unitario", "valor_unitario", "di", "", "", 0, 0},
      {"Valor_total", "valor_total", "valor_total", "di", "", "", 0, 0},
      {"Desconto", "desconto", "desconto", "di", "", "", 0, 0},
      {"Acrescimo", "acrescimo", "acrescimo", "di", "", "", 0, 0},
      {"Observacao", "observacao", "observacao", "di", "", "", 0, 0},
      {"Situacao", "situacao", "situacao", "di", "", "", 60, 0},
      {"Cancelado", "cancelado", "cancelado", "di", "", "", 0, 0},
      {"Cod_funcionario", "cod_funcionario", "cod_funcionario", "di", "", "", 0, 0},
      {"Funcionario", "funcionario", "funcionario", "di", "", "", 255, 0},
      {"Imei", "imei", "imei", "di", "", "", 255, 0},
      {"Unidade", "unidade", "unidade", "di", "", "", 20, 0},
      {"Extras", "extras", "extras", "di", "", "", 0, 0},
      {"Created_at", "created_at", "created_at", "di", "", "", 0, 0},
      {"Updated_at", "updated_at", "updated_at", "di", "", "", 0, 0},
  };
  // The widths agree with the varchar lengths in the table check, 120 for grupo and 20 for
  // unidade, and a longer text is cut to them. Extras and Observacao are of type text and have
  // width 0.
  bvtest::ConfereProps(item, itens);
  bvtest::ConfereAliasMyEFotos(item, itens);

  const bv::EntityMeta& pgto = TDashboardMovimentoPgto::Meta();
  EXPECT_EQ(pgto.GetTableName(true, true), QStringLiteral("dashboard_movimento_pgto dp"));
  EXPECT_EQ(pgto.GetTableName(false, true), QStringLiteral("dashboard_movimento_pgto dp"));
  // The first three rows repeat those of the items under the alias dp: an own key, the company
  // that PostgreSQL does not store, and the foreign key to the movement.
  static const bvtest::PropEsperada pagamentos[] = {
      {"Id", "id", "id", "dp", "PKPg AutoIncPG PKMy AutoIncMy", "", 0, 0},
      {"Empresa_id", "empresa_id", "empresa_id", "dp", "IgnorePg PKMy", "", 0, 0},
      {"Dashboard_movimento_id", "dashboard_movimento_id", "dashboard_movimento_id", "dp", "FKPg FKMy", "", 0, 0},
      {"Sequencia", "sequencia", "sequencia", "dp", "", "", 0, 0},
      {"Cod_forma_pagamento", "cod_forma_pagamento", "cod_forma_pagamento", "dp", "", "", 0, 0},
      {"Descricao_forma_pagamento", "descricao_forma_pagamento", "descricao_forma_pagamento", "dp", "", "", 255, 0},
      {"Valor_pago", "valor_pago", "valor_pago", "dp", "", "", 0, 0},
      {"Troco", "troco", "troco", "dp", "", "", 0, 0},
      {"Data_pagamento", "data_pagamento", "data_pagamento", "dp", "", "", 0, 0},
      {"Cancelado", "cancelado", "cancelado", "dp", "", "", 0, 0},
      {"Cod_funcionario", "cod_funcionario", "cod_funcionario", "dp", "", "", 0, 0},
      {"Funcionario", "funcionario", "funcionario", "dp", "", "", 255, 0},
      {"Imei", "imei", "imei", "dp", "", "", 255, 0},
      {"Nome_pagador", "nome_pagador", "nome_pagador", "dp", "", "", 255, 0},
      {"Nsu", "nsu", "nsu", "dp", "", "", 120, 0},
      {"Bandeira", "bandeira", "bandeira", "dp", "", "", 120, 0},
      {"Tipo_operacao", "tipo_operacao", "tipo_operacao", "dp", "", "", 120, 0},
      {"Documento_vinculado", "documento_vinculado", "documento_vinculado", "dp", "", "", 255, 0},
      {"Tef", "tef", "tef", "dp", "", "", 0, 0},
      {"Numero_parcela", "numero_parcela", "numero_parcela", "dp", "", "", 0, 0},
      {"Data_vencimento", "data_vencimento", "data_vencimento", "dp", "", "", 0, 0},
      {"Extras", "extras", "extras", "dp", "", "", 0, 0},
      {"Created_at", "created_at", "created_at", "dp", "", "", 0, 0},
      {"Updated_at", "updated_at", "updated_at", "dp", "", "", 0, 0},
  };
  // Nsu stands at 120 here, which is the width to which the store tests see 130 characters cut;
  // widening the column means changing the mapping along with the table.
  bvtest::ConfereProps(pgto, pagamentos);
  bvtest::ConfereAliasMyEFotos(pgto, pagamentos);
}

} // namespace test_armazenamento
