/*
 * Keeps the SQL for prescriptions of controlled and antimicrobial medicines, with their
 * prescribers, customers and batches, in one module of reusable query objects. The constructor
 * gives each query its text and registers the module in DMReceituario; the destructor takes it out
 * again. ConsultaReceituario is the way in: it makes the module when there is none, then closes
 * the chosen query and moves it to the caller's connection. The caller binds the parameters and
 * runs it.
 */
#include "pharmacy/uDMReceituario.h"

#include "frame/dbDMConexao.h"
#include "frame/uFuncoesUteis.h"
#include "platform/rtl/Exceptions.h"

#include <QCoreApplication>

#include <utility>

TDMReceituario* DMReceituario = nullptr;

namespace {

// An item's prescription, when it has one, from the first one stored for it.
const char* const kListaControlados =
    "select v.codvenda, pv.codproduto, p.descricao, p.controlado, p.antimicrobiano, coalesce(p.tarja, '') as tarja, "
    "coalesce(p.categoria, '') as categoria, coalesce(p.registroms, '') as registroms, pv.sequencia, "
    "coalesce(pv.quantidade, 0) as quantidade, r.codreceituario, r.numeroreceituario "
    "from venda v inner join produtovenda pv on pv.codvenda = v.codvenda "
    "inner join produto p on p.codproduto = pv.codproduto "
    "left join lateral (select codreceituario, numeroreceituario from receituario "
    "where sequenciaprodutovenda = pv.sequencia order by codreceituario limit 1) r on true "
    "where v.codvenda = :codvenda and (p.antimicrobiano or p.controlado) and pv.statusatualizado is null "
    "order by pv.sequencia";

// Puts an empty row with code 0 beside the stored prescribers, so a list can offer "none". The
// column names come from this first select, which is why the second needs no aliases.
const char* const kListaPrescritor =
    "select 0 as codprescritor, cast('' as varchar(100)) as nomeprescritor, cast('' as varchar(20)) as conselho, "
    "cast('' as varchar(30)) as inscricao, cast('' as varchar(2)) as uf union all "
    "select codprescritor, coalesce(nomeprescritor, ''), coalesce(conselho, ''), coalesce(inscricao, ''), "
    "coalesce(uf, '') from prescritor";

// Columns are read without coalesce, so an unfilled field arrives as null, not as '' or 0.
const char* const kReceita =
    "select codreceituario, codprescritor, codcliente, codvenda, sequenciaprodutovenda, codpedidovenda, "
    "sequenciaprodutopedidovenda, codproduto, tipouso, tiporeceituario, uf, numeroreceituario, dataprescricao, cid, "
    "pacientecomprador, paciente_nome, paciente_nascimento, paciente_sexo from receituario "
    "where codreceituario = :codreceituario";

const char* const kMedicamentoReceita =
    "select pv.codvenda, pv.sequencia, pv.codproduto, p.descricao, p.registroms, pv.quantidade, p.controlado, "
    "p.antimicrobiano, p.usocontinuo, p.tarja, p.categoria, v.dataemisao, coalesce(v.codcliente, 0) as codcliente "
    "from produtovenda pv inner join produto p on p.codproduto = pv.codproduto "
    "inner join venda v on v.codvenda = pv.codvenda where pv.sequencia = :sequencia";

// The order's counterpart of kMedicamentoReceita: :sequencia is matched against
// codprodutopedidovenda, and the date comes as datapedido instead of dataemisao. Here pv stands
// for pedidovenda, while there it is produtovenda.
const char* const kMedicamentoReceiraPedidoVenda =
    "select pp.codpedidovenda, pp.codprodutopedidovenda as sequencia, pp.codproduto, p.descricao, p.registroms, "
    "pp.quantidade, p.controlado, p.antimicrobiano, p.usocontinuo, p.tarja, p.categoria, pv.datapedido, "
    "coalesce(pv.codcliente, 0) as codcliente from produtopedidovenda pp "
    "inner join produto p on p.codproduto = pp.codproduto "
    "inner join pedidovenda pv on pv.codpedidovenda = pp.codpedidovenda where pp.codprodutopedidovenda = :sequencia";

// Both rows tagged by their kind, the order's date under dataemisao; the one of the kind asked.
const char* const kMedicamentos =
    "select * from (select 'VENDA' as tipo, pv.codvenda, pv.sequencia, pv.codproduto, p.descricao, "
    "coalesce(p.registroms, '') as registroms, coalesce(pv.quantidade, 0) as quantidade, p.controlado, "
    "p.antimicrobiano, p.usocontinuo, p.tarja, p.categoria, v.dataemisao, coalesce(v.codcliente, 0) as codcliente "
    "from produtovenda pv inner join produto p on p.codproduto = pv.codproduto "
    "inner join venda v on v.codvenda = pv.codvenda where pv.sequencia = :sequencia "
    "union all select 'PEDIDOVENDA', pp.codpedidovenda, pp.codprodutopedidovenda, pp.codproduto, p.descricao, "
    "coalesce(p.registroms, ''), coalesce(pp.quantidade, 0), p.controlado, p.antimicrobiano, p.usocontinuo, "
    "p.tarja, p.categoria, pd.datapedido, coalesce(pd.codcliente, 0) from produtopedidovenda pp "
    "inner join produto p on p.codproduto = pp.codproduto "
    "inner join pedidovenda pd on pd.codpedidovenda = pp.codpedidovenda "
    "where pp.codprodutopedidovenda = :sequencia) m where m.tipo = :TIPO";

// Sale and order items are numbered apart: an order item's batches are told by their order (0: a sale's).
const char* const kListaLoteReceita =
    "select l.codloteprodutovendanf, l.codproduto, l.codloteproduto, coalesce(l.qlote, 0) as qlote, lp.numerolote, "
    "lp.datavalidade, l.sequenciaprodutovenda from loteprodutovendanf l "
    "inner join loteproduto lp on lp.codloteproduto = l.codloteproduto "
    "where l.sequenciaprodutovenda = :sequenciaprodutovenda and l.cancelado is false "
    "and coalesce(l.codpedidovenda, 0) = :codpedidovenda order by l.codloteprodutovendanf";

const char* const kApagaReceituario = "delete from receituario where codreceituario =:codreceituario";

const char* const kPrescritor =
    "select codprescritor, nomeprescritor, conselho, inscricao, uf, telefone01, telefone02, telefone03, datacadastro, "
    "cnpjcpf, inscricaoestadualrg, logradouro, numero, bairro, codcidade, cep from prescritor "
    "where codprescritor = :codprescritor";

// The sort uses the coalesced output column, so customers without a name come first, as ''.
const char* const kListaCliente =
    "select codcliente, coalesce(razaosocialnome, '') as razaosocialnome, coalesce(cnpjcpf, '') as cnpjcpf "
    "from cliente order by razaosocialnome";

} // namespace

TDMReceituario::TDMReceituario(QObject* parent) : QObject(parent)
{
  setObjectName(QStringLiteral("DMReceituario"));
  const std::pair<bv::db::Query*, const char*> consultas[] = {
      {&QListaControlados, kListaControlados},
      {&QListaPrescritor, kListaPrescritor},
      {&TabReceita, kReceita},
      {&QMedicamentoReceita, kMedicamentoReceita},
      {&QMedicamentoReceiraPedidoVenda, kMedicamentoReceiraPedidoVenda},
      {&QMedicamentos, kMedicamentos},
      {&QListaLoteReceita, kListaLoteReceita},
      {&QApagaReceituario, kApagaReceituario},
      {&TabPrescritor, kPrescritor},
      {&QListaCliente, kListaCliente}};
  for (const auto& [q, sql] : consultas) {
    // The module can be built before DMConexao exists; its queries then have no connection until
    // ConsultaReceituario sets one.
    if (DMConexao) q->SetConnection(&DMConexao->DBPostgres);
    q->SetSQL(QString::fromUtf8(sql));
    q->SetAutoPrepare(true);
  }
  // These two read plain columns of a single table by its code and are the ones set up for cached
  // updates and default values; the other queries get neither.
  for (bv::db::Query* q : {&TabReceita, &TabPrescritor}) {
    q->SetCachedUpdates(true);
    q->SetDefaultValues(true);
  }
  // The first module made stays the registered one; a second does not replace it. As this is the
  // last step, a constructor that throws leaves the pointer as it was.
  if (!DMReceituario) DMReceituario = this;
}

TDMReceituario::~TDMReceituario()
{
  // Destroying a module that was never registered must not clear the pointer to the one in use.
  // Once cleared, the next CriarDMReceituario makes a new module.
  if (DMReceituario == this) DMReceituario = nullptr;
}

namespace bv::farmacia {

// Does nothing when a module is registered. A failure is shown to the user and not passed on, so
// callers must check DMReceituario afterwards.
void CriarDMReceituario()
{
  if (DMReceituario) return;
  try {
    // The result is not kept, because the constructor registers itself in DMReceituario and the
    // application object, as parent, deletes it.
    new TDMReceituario(QCoreApplication::instance());
  } catch (const std::exception& e) {
    TFuncoesUteis::ExibeMensagem(bv::ExceptionMessage(e), TAPressioneESC);
  }
}

bv::db::Query& ConsultaReceituario(bv::db::Query TDMReceituario::* q, bv::db::Connection* conn)
{
  CriarDMReceituario();
  // Reached when the creation above failed and has already shown its own message; without this
  // check the next line would go through a null pointer.
  if (!DMReceituario) throw bv::Exception(QStringLiteral("Função Não Disponível!"));
  bv::db::Query& r = DMReceituario->*q;
  // The query is shared, so a result still open from an earlier call ends here, before the
  // connection changes.
  r.Close();
  r.SetConnection(conn);
  return r;
}

} // namespace bv::farmacia
