#pragma once
// The fixed statements of the sale records (each takes the parameter "codvenda"), the helper that runs
// them, the approximate national tax of an NCM, and the batched update of rows.
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class TProdutoVenda;

namespace bv {
class TbvEntidade;
}
namespace bv::db {
class Pipeline;
class Query;
}

namespace bv::venda {

// The totals of a sale from its active items (cancelled ones, statusatualizado set, left out).
extern const char* const QAtualizaTotalVenda;
// The same, reading the items from `itens` (a relation with the columns of produtovenda) instead.
QString AtualizaTotalVendaDe(const QString& itens);
// ICMS of the active items: simplified regime; normal regime (codes, base, value, monophasic fuel ICMS).
extern const char* const QAtualizaTributacaoSimples;
extern const char* const QAtualizaTributacaoICMS;
extern const char* const QAtualizaTributacaoBaseIcms;
extern const char* const QAtualizaTributacaoValorIcms;
extern const char* const QAtualizaTribCombustivel;
// PIS and COFINS of the active items: rates, bases, the ICMS taken off the bases, values.
extern const char* const QAtualizaTributacaoPisCofins;
extern const char* const QAtualizaTributacaoBasePISCOFINS;
extern const char* const QAtualizaTributacaoReduzBaseICMSPISCOFINS;
extern const char* const QAtualizaTributacaoValoresPISCOFINS;
// Clears the tax-reform values of the active items and takes their codes from the product's NFC-e rule.
extern const char* const QAtualizaDadosRTProdutoVendaPDV;
// Gives every item of the sale (:codvenda), or only those of one promotion (:codpromocao above 0), the
// values saved before its promotion discounts and clears its promotion state.
extern const char* const QLimpaDescontoPromocao;
// Numbers the active items 1..n in sequencia order into nitemnfe.
extern const char* const QAjustanItem;

// A new item stored as TController_ProdutoVenda::Insere does, with its sale's totals brought up to date
// (QAtualizaTotalVenda): one statement for both on PostgreSQL.
void InsereItemETotaliza(TProdutoVenda& item, db::Connection* conn);
// A new item, its sale's totals and, with `baixa`, its own product's stock-out, in one statement on
// PostgreSQL: InsereItemETotaliza followed by TbvEstoque's BaixaItem, when that stock-out is the common one
// (TController_ItensSaida::BaixaPropria resolves it). Otherwise nothing is written and the answer is
// false. `retorno` is the select list of the row that q is left open on, reading "novo" (the stored item),
// "totais" (the sale's row as updated) and "p" (the item's product as it was before the statement).
// q may hold the statement already (SqlInsereItemTotalizaEBaixa, a pooled query): it is then kept prepared.
bool InsereItemTotalizaEBaixa(TProdutoVenda& item, bool baixa, const QString& retorno, db::Query& q);
// The statement text InsereItemTotalizaEBaixa runs for that choice and select list.
const QString& SqlInsereItemTotalizaEBaixa(bool baixa, const QString& retorno);

// Runs one of the statements above for the sale; returns the rows it changed.
int64_t ExecutaComVenda(const char* sql, int32_t codvenda, db::Connection* conn);
// Runs several of them for the sale, in their order, in one round trip (each sees what the ones before it
// wrote); a statement is given as its text.
void ExecutaComVenda(const QStringList& sqls, int32_t codvenda, db::Connection* conn);
// Their text as one, the sale's code written in place of :codvenda (a number: nothing else can be).
QString TextoComVenda(const QStringList& sqls, int32_t codvenda);

// The national rate of the NCM's ibpt row times the value over 100, ABNT-rounded to 2 decimals; 0 when
// the NCM has no row.
double CalculaTributoIBPT(const QString& ncm, double valor, db::Connection* conn);
// The national IBPT tax of a value at the row's rate; 0 without a row (codibpt below 1).
double TributoIBPT(int32_t codibpt, double aliqnacional, double valor);

// Writes the named properties of each entity to its row, found by the PostgreSQL key, with one statement
// per batch of rows; values follow the whole-row rules (a Nullable holding "" or 0 keeps it). Raises when
// a row is missing, and then nothing of the batch is written.
void AtualizaLinhas(db::Connection* conn, const std::vector<const TbvEntidade*>& linhas,
                    const QStringList& props);
// The same, each entity then holding the written properties as the rows store them (read back by the
// same statement); `junto` queues the caller's statements after it, in its round trip and its unit.
void AtualizaLinhasLendo(db::Connection* conn, const std::vector<TbvEntidade*>& linhas,
                         const QStringList& props, const std::function<void(db::Pipeline&)>& junto = {});

} // namespace bv::venda
