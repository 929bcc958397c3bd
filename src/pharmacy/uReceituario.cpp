/*
 * Holds the prescriptions and batches of a sale's or an order's medicines as a draft in memory,
 * and writes them together when the caller hands over a connection. ItemDe loads an item from the
 * database the first time it is asked for; the medicine list and the prescription form then work
 * on that same draft item. The sign of a key tells its state: below 0 was made in the draft, above
 * 0 is stored, and 0 on a prescription means there is none. Grava turns those signs into inserts,
 * updates, deletes and batch movements. New prescribers stay outside the draft and are stored at
 * once.
 */
#include "pharmacy/uReceituario.h"

#include "pharmacy/uDMReceituario.h"
#include "frame/bvAviso.h"
#include "frame/uDM1.h"
#include "frame/uFuncoesUteis.h"
#include "persistence/bvLinha.h"
#include "persistence/bvTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/DateTime.h"
#include "entities/product/Controller.LoteProdutoVendaNF.h"
#include "till/bvEstacao.h"
#include "till/uSelecionaAdicionaisRegras.h"

#include <algorithm>

using bv::Aviso;

namespace bv::farmacia {

// The map from members to columns that LeLinha and LeLinhas fill a record by. The static local is
// built on the first call and every later call returns the same object. A new member that must be
// read from TabReceita needs its line here, and one in GravaReceita to be written.
const EntityMeta& TReceita::Meta()
{
  static const EntityMeta& m = entity<TReceita>("uReceituario.TReceita")
                                   .prop(BV_MEMBRO(Codreceituario))
                                   .prop(BV_MEMBRO(Codprescritor))
                                   .prop(BV_MEMBRO(Codcliente))
                                   .prop(BV_MEMBRO(Codvenda))
                                   .prop(BV_MEMBRO(Sequenciaprodutovenda))
                                   .prop(BV_MEMBRO(Codpedidovenda))
                                   .prop(BV_MEMBRO(Sequenciaprodutopedidovenda))
                                   .prop(BV_MEMBRO(Codproduto))
                                   .prop(BV_MEMBRO(Tipouso))
                                   .prop(BV_MEMBRO(Tiporeceituario))
                                   .prop(BV_MEMBRO(Uf))
                                   .prop(BV_MEMBRO(Numeroreceituario))
                                   .prop(BV_MEMBRO(Dataprescricao))
                                   .prop(BV_MEMBRO(Cid))
                                   .prop(BV_MEMBRO(Pacientecomprador))
                                   .prop(BV_MEMBRO(Paciente_nome))
                                   .prop(BV_MEMBRO(Paciente_nascimento))
                                   .prop(BV_MEMBRO(Paciente_sexo))
                                   .build();
  return m;
}

// Phones and registration date are mapped too, but the list queries do not select them; those
// readers therefore name the five members they want instead of taking the whole map.
const EntityMeta& TPrescritor::Meta()
{
  static const EntityMeta& m = entity<TPrescritor>("uReceituario.TPrescritor")
                                   .prop(BV_MEMBRO(Codprescritor))
                                   .prop(BV_MEMBRO(Nomeprescritor))
                                   .prop(BV_MEMBRO(Conselho))
                                   .prop(BV_MEMBRO(Inscricao))
                                   .prop(BV_MEMBRO(Uf))
                                   .prop(BV_MEMBRO(Telefone01))
                                   .prop(BV_MEMBRO(Telefone02))
                                   .prop(BV_MEMBRO(Telefone03))
                                   .prop(BV_MEMBRO(Datacadastro))
                                   .build();
  return m;
}

// A stored batch; Cancelado is the draft's.
const EntityMeta& TRascunhoReceituario::Lote::Meta()
{
  static const EntityMeta& m = entity<Lote>("uReceituario.TRascunhoReceituario::Lote")
                                   .prop(BV_MEMBRO(Codloteprodutovendanf))
                                   .prop(BV_MEMBRO(Codloteproduto))
                                   .prop(BV_MEMBRO(Numerolote))
                                   .prop(BV_MEMBRO(Datavalidade))
                                   .prop(BV_MEMBRO(Qlote))
                                   .build();
  return m;
}

// The sale's item; its prescription and batches come from the draft.
const EntityMeta& TListaMedicamentosRegras::Linha::Meta()
{
  static const EntityMeta& m = entity<Linha>("uReceituario.TListaMedicamentosRegras::Linha")
                                   .prop(BV_MEMBRO(Codproduto))
                                   .prop(BV_MEMBRO(Descricao))
                                   .prop(BV_MEMBRO(Controlado))
                                   .prop(BV_MEMBRO(Antimicrobiano))
                                   .prop(BV_MEMBRO(Tarja))
                                   .prop(BV_MEMBRO(Categoria))
                                   .prop(BV_MEMBRO(Registroms))
                                   .prop(BV_MEMBRO(Sequencia))
                                   .prop(BV_MEMBRO(Quantidade))
                                   .build();
  return m;
}

const EntityMeta& TReceitaRegras::Cliente::Meta()
{
  // Nome differs from its column, so it is tied to razaosocialnome by hand; the other two members
  // go through the usual macro.
  static const EntityMeta& m = entity<Cliente>("uReceituario.TReceitaRegras::Cliente")
                                   .prop(BV_MEMBRO(Codcliente))
                                   .prop<&Cliente::Nome>("Nome", bv::campo("razaosocialnome", "razaosocialnome"))
                                   .prop(BV_MEMBRO(Cnpjcpf))
                                   .build();
  return m;
}

namespace {

bool Igual(double a, double b)
{
  return bv::RoundABNT(a, 4) == bv::RoundABNT(b, 4);
}

// The phone mask; a number of another length stays as typed.
QString Telefone(const QString& t)
{
  const QString f = TFuncoesUteis::FormataTelefone(t);
  // An empty result from the mask means the number could not be formatted, so the typed text is
  // used without its outer blanks. Either form is cut to 14 characters.
  return (f.isEmpty() ? t.trimmed() : f).left(14);
}

// The stored prescribers as the lists show them (no phones, no date of registration), in that order.
std::vector<TPrescritor> ListaPrescritores(const QString& ordem)
{
  // `ordem` is joined to the statement as SQL text and cannot be bound as a parameter, so it has
  // to be a column name fixed in the code. The coalesce calls turn null texts into empty ones
  // before the search filters and sorts them.
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  q.SetSQL(QStringLiteral("select codprescritor, coalesce(nomeprescritor, '') as nomeprescritor, "
                          "coalesce(conselho, '') as conselho, coalesce(inscricao, '') as inscricao, "
                          "coalesce(uf, '') as uf from prescritor order by ") +
           ordem);
  q.Open();
  return LeLinhas<TPrescritor>(q, {&TPrescritor::Codprescritor, &TPrescritor::Nomeprescritor,
                                   &TPrescritor::Conselho, &TPrescritor::Inscricao, &TPrescritor::Uf});
}

// The state of the emitter, by its city.
QString EmitenteUF()
{
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  // With several emitters the one with the lowest codemitente decides. The inner join drops an
  // emitter without a city, and when no row is left the result is an empty string.
  q.SetSQL(QStringLiteral("select coalesce(c.uf, '') from emitente e inner join cidade c on c.codcidade = e.codcidade "
                          "order by e.codemitente limit 1"));
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

// The medicine list and the prescriber search by the column of their grids.
void Ordena(std::vector<TListaMedicamentosRegras::Linha>& linhas, int& atual, const TOrdemColuna& ordem)
{
  OrdenaLinhas<TListaMedicamentosRegras::Linha>(
      linhas, atual, ordem, [](const TListaMedicamentosRegras::Linha& l, int c) -> QVariant {
        // The case numbers are the grid's column positions, so moving a column in the grid needs
        // the same move here. A column above 5 sorts by Registroms.
        switch (c) {
        case 0: return l.Numeroreceituario;
        case 1: return l.Codproduto;
        case 2: return l.Descricao;
        case 3: return l.Quantidade;
        case 4: return l.Controlado;
        case 5: return l.Antimicrobiano;
        default: return l.Registroms;
        }
      });
}

// Same arrangement for the prescriber search: positions 0 to 3 have their own case and a later one
// sorts by Uf.
void Ordena(std::vector<TPrescritor>& linhas, int& atual, const TOrdemColuna& ordem)
{
  OrdenaLinhas<TPrescritor>(linhas, atual, ordem, [](const TPrescritor& p, int c) -> QVariant {
    switch (c) {
    case 0: return p.Codprescritor;
    case 1: return p.Nomeprescritor;
    case 2: return p.Conselho;
    case 3: return p.Inscricao;
    default: return p.Uf;
    }
  });
}

} // namespace

bool TListaMedicamentosRegras::Linha::Completo() const
{
  // Both conditions are needed. An item of 3 with batches of 2 and 1 and a prescription is
  // complete; with the batch of 2 alone it is not, and neither is one whose batches exceed the
  // quantity sold.
  return TemReceita() && Igual(QuantidadeLotes, Quantidade);
}

// Builds the lines from two sources: the item itself from the sale, its prescription number and
// batch total from the draft. Calling it again therefore shows unsaved changes, since ItemDe
// returns an item already loaded instead of reading it anew.
void TListaMedicamentosRegras::Abre()
{
  bv::db::Query& q = ConsultaReceituario(&TDMReceituario::QListaControlados, &bv::pdv::Estacao().Conexao());
  q.ParamByName(QStringLiteral("codvenda")).SetAsInteger(Codvenda);
  q.Open();
  Linhas.clear();
  // LeLinhas has read the whole result before the loop starts, so the queries ItemDe runs on other
  // datasets do not disturb it. What the line needs is copied out of the draft item before the
  // next ItemDe call can add another.
  for (Linha& l : LeLinhas<Linha>(q)) {
    const auto& item = Rascunho->ItemDe(kVenda, Codvenda, l.Sequencia, l.Codproduto);
    l.Codreceituario = item.Receita.Codreceituario;
    l.Numeroreceituario = item.Receita.Numeroreceituario;
    l.QuantidadeLotes = item.QuantidadeLotes();
    Linhas.push_back(l);
  }
  // A selection that still fits the list is kept; otherwise it goes to the first line, or to -1
  // when the list is empty. The action methods test for that -1 before they index Linhas.
  if (Atual < 0 || size_t(Atual) >= Linhas.size()) Atual = Linhas.empty() ? -1 : 0;
  Ordena(Linhas, Atual, Ordem);
}

void TListaMedicamentosRegras::OrdenaPorColuna(int coluna)
{
  // Ordem remembers the clicked column, so Abre puts the lines back in the same order after a
  // reload.
  Ordem.Clica(coluna);
  Ordena(Linhas, Atual, Ordem);
}

void TListaMedicamentosRegras::Receita()
{
  if (Atual < 0 || size_t(Atual) >= Linhas.size()) return;
  if (Linhas[size_t(Atual)].TemReceita()) {
    Aviso(QStringLiteral("Produto Já Possui Receita"));
    return;
  }
  // The form works on the draft and not on this list, so Abre has to run afterwards to bring the
  // new number and batch total into the lines.
  uReceituario::InsereReceita(Rascunho, Linhas[size_t(Atual)].Sequencia);
  Abre();
}

void TListaMedicamentosRegras::Alterar()
{
  if (Atual < 0 || size_t(Atual) >= Linhas.size()) return;
  if (!Linhas[size_t(Atual)].TemReceita()) {
    Aviso(QStringLiteral("Produto Não Possui Receita"));
    return;
  }
  // The list is not read again; the sale's finishing reads what the draft holds when the list ends.
  uReceituario::AlteraReceita(Rascunho, Linhas[size_t(Atual)].Codreceituario);
}

void TListaMedicamentosRegras::Apagar()
{
  if (Atual < 0 || size_t(Atual) >= Linhas.size()) return;
  if (!Linhas[size_t(Atual)].TemReceita()) {
    Aviso(QStringLiteral("Produto Não Possui Receita"));
    return;
  }
  // A refusal leaves the draft as it was. After a yes the prescription goes from the draft alone;
  // a stored row is deleted later, when Grava runs.
  if (!TFuncoesUteis::ExibeMensagem(QStringLiteral("Deseja Apagar a Receita do Produto Selecionado?"), TANaoSim))
    return;
  uReceituario::ApagaReceituario(Rascunho, Linhas[size_t(Atual)].Codreceituario);
  Abre();
}

void TListaMedicamentosRegras::DuploClique()
{
  // This check comes before the choice between editing and inserting because TemReceita is read
  // from the selected line, which must exist.
  if (Atual < 0 || size_t(Atual) >= Linhas.size()) return;
  if (Linhas[size_t(Atual)].TemReceita()) Alterar();
  else Receita();
}

bool TListaMedicamentosRegras::Sair()
{
  // The first incomplete line asks the question and its answer is returned at once, so the
  // operator is asked one time however many lines are incomplete. A list without incomplete lines
  // closes with no question.
  for (const auto& l : Linhas)
    if (!l.Completo())
      return TFuncoesUteis::ExibeMensagem(
          QStringLiteral("Há Medicamento Controlado Sem Receita ou Sem Todos os Lotes, Deseja Sair Assim Mesmo?"),
          TANaoSim);
  return true;
}

// ---------------------------------------------------------------------------------------------------

void TReceitaRegras::AtualizaListasReceita()
{
  bv::db::Connection* conn = &bv::pdv::Estacao().Conexao();
  // Both datasets belong to the shared data module, so each is copied into a vector and closed
  // before the form uses it.
  bv::db::Query& p = ConsultaReceituario(&TDMReceituario::QListaPrescritor, conn);
  p.Open();
  Prescritores = LeLinhas<TPrescritor>(p, {&TPrescritor::Codprescritor, &TPrescritor::Nomeprescritor,
                                           &TPrescritor::Conselho, &TPrescritor::Inscricao, &TPrescritor::Uf});
  p.Close();
  // The blank entry first, then the prescribers by name.
  std::stable_partition(Prescritores.begin(), Prescritores.end(),
                        [](const TPrescritor& a) { return a.Codprescritor == 0; });
  if (Prescritores.empty() || Prescritores.front().Codprescritor != 0) Prescritores.insert(Prescritores.begin(), {});
  // The database's order may differ from the operator's language for accented names, hence the new
  // sort by locale. It starts one past the front so that the entry with key 0 keeps its place on
  // top.
  std::stable_sort(Prescritores.begin() + 1, Prescritores.end(), [](const TPrescritor& a, const TPrescritor& b) {
    return QString::localeAwareCompare(a.Nomeprescritor, b.Nomeprescritor) < 0;
  });
  bv::db::Query& c = ConsultaReceituario(&TDMReceituario::QListaCliente, conn);
  c.Open();
  Clientes = LeLinhas<Cliente>(c);
  c.Close();
}

// Finds the draft item by the form's kind and the matching sequence in R. Those must be filled
// first, which LeMedicamento does; a kind other than kPedidoVenda is looked up as a sale. Since
// ItemDe creates what it does not find, a wrong sequence here would add an item to the draft.
TRascunhoReceituario::Item& TReceitaRegras::Item()
{
  if (Tipomovimento == kPedidoVenda)
    return Rascunho->ItemDe(kPedidoVenda, R.Codpedidovenda, R.Sequenciaprodutopedidovenda, R.Codproduto);
  return Rascunho->ItemDe(kVenda, R.Codvenda, R.Sequenciaprodutovenda, R.Codproduto);
}

// Refreshes the form's own copy of the batches, leaving out the cancelled ones. Positions in Lotes
// can thus differ from positions in the draft item, and changes must be made in the item, followed
// by a call to this method.
void TReceitaRegras::AbreLotes()
{
  Lotes.clear();
  for (const auto& l : Item().Lotes)
    if (!l.Cancelado) Lotes.push_back({l.Codloteprodutovendanf, l.Codloteproduto, l.Numerolote, l.Datavalidade, l.Qlote});
  if (LoteAtual < 0 || size_t(LoteAtual) >= Lotes.size()) LoteAtual = Lotes.empty() ? -1 : 0;
}

// Sums the form's copy, so the total is current only after AbreLotes; TRascunhoReceituario::Item
// has its own sum, which skips cancelled batches itself.
double TReceitaRegras::QuantidadeLotes() const
{
  double t = 0;
  for (const auto& l : Lotes)
    t += l.Qlote;
  return t;
}

// Returns null when the chosen key is not in the list. The pointer leads into Prescritores, so it
// must not be kept across AtualizaListasReceita, which replaces that vector.
const TPrescritor* TReceitaRegras::PrescritorEscolhido() const
{
  for (const auto& p : Prescritores)
    if (p.Codprescritor == R.Codprescritor) return &p;
  return nullptr;
}

// Same rule as for the prescriber: null when there is no match, and the pointer ends with the next
// reload of Clientes.
const TReceitaRegras::Cliente* TReceitaRegras::CompradorEscolhido() const
{
  for (const auto& c : Clientes)
    if (c.Codcliente == R.Codcliente) return &c;
  return nullptr;
}

void TReceitaRegras::PacienteClicado(bool comprador)
{
  R.Pacientecomprador = comprador;
  // When the buyer is the patient, the separate patient data is emptied so that another person's
  // name, birth date and sex are not stored with the prescription. Unticking does not bring the
  // old values back.
  if (comprador) {
    R.Paciente_nome.clear();
    R.Paciente_nascimento = QDate();
    R.Paciente_sexo.clear();
  }
}

void TReceitaRegras::PesquisaPrescritor()
{
  // The search can register a new prescriber, so the lists are loaded again before its key is
  // chosen; otherwise PrescritorEscolhido would not find it. A cancelled search returns 0, the key
  // of the blank entry.
  const int cod = uReceituario::PesquisaPrescritor();
  AtualizaListasReceita();
  R.Codprescritor = cod;
}

void TReceitaRegras::PesquisaComprador()
{
  const int cod = TFuncoesUteis::SelecionaCliente();
  AtualizaListasReceita();
  // Anything not above 0 counts as no customer, and Chave later writes that 0 as null.
  R.Codcliente = cod > 0 ? cod : 0;
}

// Puts the form's prescription into the draft item. A new one gets its key on the first call and
// keeps it afterwards, so calling this once for the first batch and again on confirmation leaves
// one prescription and not two. A stored one keeps its positive key, by which GravaReceita knows
// to edit.
int TReceitaRegras::Aplica()
{
  if (R.Codreceituario == 0) R.Codreceituario = Rascunho->NovaChave();
  Item().Receita = R;
  return R.Codreceituario;
}

void TReceitaRegras::InserirLote()
{
  // The prescription exists before its first batch.
  if (R.Codreceituario == 0) Aplica();
  // Checked before the batch window opens. For a quantity of 10, batches of 4 and 6 stop here,
  // while 4 and 5 go on. Rounding to four decimals keeps a sum such as 9.999999999 from asking for
  // one more batch.
  if (bv::RoundABNT(QuantidadeLotes(), 4) >= bv::RoundABNT(Quantidade, 4)) {
    Aviso(QStringLiteral("Quantidade informada já e suficiente!"));
    return;
  }
  TLoteEscolhido e;
  if (EscolheLoteProdutoVenda(R.Codproduto, Quantidade, QuantidadeLotes(), e)) {
    auto& l = Item().Lotes.emplace_back();
    // The draft key, below 0, marks the batch as taken but not yet stored. ApagarLote can then
    // simply remove it, and Grava knows that its balance still has to be lowered.
    l.Codloteprodutovendanf = Rascunho->NovaChave();
    l.Codloteproduto = e.Codloteproduto;
    l.Numerolote = e.Numerolote;
    l.Datavalidade = e.Datavalidade;
    l.Qlote = e.Quantidade;
  }
  AbreLotes();
  // AbreLotes has to come first because the total is taken from Lotes. Once the batches match the
  // quantity, the focus moves on to the prescriber.
  if (Igual(QuantidadeLotes(), Quantidade)) Foco = QStringLiteral("cbbPrescritor");
}

void TReceitaRegras::ApagarLote()
{
  if (Lotes.empty()) {
    Aviso(QStringLiteral("Não há Lote para ser Apagado!"));
    return;
  }
  if (!TFuncoesUteis::ExibeMensagem(QStringLiteral("Deseja Apagar o Lote Selecionado?"), TANaoSim)) return;
  // With no valid selection the first batch is taken; Lotes is not empty at this point, so index 0
  // exists.
  const int linha = LoteAtual >= 0 && size_t(LoteAtual) < Lotes.size() ? LoteAtual : 0;
  // The batch is found in the draft item by key and not by position. If the item holds 12
  // (cancelled) and 15, the form shows 15 at index 0, while index 0 in the item is 12.
  const int cod = Lotes[size_t(linha)].Codloteprodutovendanf;
  auto& lotes = Item().Lotes;
  for (auto it = lotes.begin(); it != lotes.end(); ++it)
    if (it->Codloteprodutovendanf == cod) {
      // One taken in the draft simply goes; a stored one is cancelled when the draft is written.
      if (cod < 0) lotes.erase(it);
      else it->Cancelado = true;
      break;
    }
  AbreLotes();
}

bool TReceitaRegras::Gravar()
{
  // Nothing is required here: an item still short of batches shows so in the list, and the sale is not
  // finished without them.
  return true;
}

// ---------------------------------------------------------------------------------------------------

void TPesquisaPrescritorRegras::Abre()
{
  Todos = ListaPrescritores(QStringLiteral("codprescritor"));
  Filtra(Filtro);
}

// Keeps the names that contain the text, whatever its case: "ana" finds "Mariana". Blank text
// keeps every prescriber. The selection returns to the first line before sorting, as the old index
// may no longer exist.
void TPesquisaPrescritorRegras::Filtra(const QString& texto)
{
  Filtro = texto;
  const QString t = texto.trimmed();
  Linhas.clear();
  for (const auto& p : Todos)
    if (t.isEmpty() || p.Nomeprescritor.contains(t, Qt::CaseInsensitive)) Linhas.push_back(p);
  Atual = Linhas.empty() ? -1 : 0;
  Ordena(Linhas, Atual, Ordem);
}

void TPesquisaPrescritorRegras::OrdenaPorColuna(int coluna)
{
  Ordem.Clica(coluna);
  Ordena(Linhas, Atual, Ordem);
}

void TPesquisaPrescritorRegras::Novo()
{
  const int cod = uReceituario::CadastraPrescritor();
  // Abre applies the current filter and resets the selection, so the new key is looked for after
  // it. A new prescriber whose name does not match the filter is not in Linhas, and the selection
  // stays where Filtra left it.
  Abre();
  for (size_t i = 0; i < Linhas.size(); ++i)
    if (Linhas[i].Codprescritor == cod) Atual = int(i);
}

bool TCadastroPrescritorRegras::Confirmar()
{
  // The four texts are tested without outer blanks, so a field of spaces counts as empty. Phones
  // may stay empty. Returning false keeps the record from being accepted.
  if (P.Nomeprescritor.trimmed().isEmpty() || P.Conselho.trimmed().isEmpty() || P.Inscricao.trimmed().isEmpty() ||
      P.Uf.trimmed().isEmpty()) {
    Aviso(QStringLiteral("Verifique Os Campos Em Negrito!"));
    return false;
  }
  Aviso(QStringLiteral("Operação realizada com sucesso!"));
  return true;
}

// ---------------------------------------------------------------------------------------------------

namespace {

// An empty list counts as complete, which is what a sale without prescription items needs.
bool TodosCompletos(const TListaMedicamentosRegras& lista)
{
  for (const auto& l : lista.Linhas)
    if (!l.Completo()) return false;
  return true;
}

} // namespace

bv::pdv::ganchos::TReceituarioColetado uReceituario::SolicitaReceituario(int codvenda)
{
  TListaMedicamentosRegras lista;
  lista.Codvenda = codvenda;
  lista.Abre();
  // A sale without such items opens no window and returns an empty result.
  if (lista.Linhas.empty()) return {};
  MostraJanelaPDV(lista);
  // What the draft holds now, not how the list was left.
  lista.Abre();
  // Nothing has been written for the draft yet: the caller receives a function that does so on the
  // connection it passes. The lambda takes its own copy of the draft's handle because `lista` ends
  // with this function.
  return {TodosCompletos(lista), [r = lista.Rascunho](bv::db::Connection* conn) { r->Grava(conn); }};
}

bool uReceituario::ReceituarioCompleto(int codvenda)
{
  // Only a pharmacy keeps the prescription book.
  bv::db::Query e(&bv::pdv::Estacao().Conexao());
  // bool_or makes one emitter marked as a pharmacy enough. With no emitter, or none marked, the
  // answer is true, so other shops are not held back by this check.
  e.SetSQL(QStringLiteral("select coalesce(bool_or(farmacia), false) from emitente"));
  e.Open();
  if (e.IsEmpty() || !e.Fields(0).AsBoolean()) return true;
  TListaMedicamentosRegras lista;
  lista.Codvenda = codvenda;
  lista.Abre();
  return TodosCompletos(lista);
}

TReceita uReceituario::LeReceita(int codreceituario)
{
  // A key that is not stored returns this untouched record. ItemDaReceita recognises that by its
  // Codreceituario not being above 0.
  TReceita r;
  bv::db::Query& q = ConsultaReceituario(&TDMReceituario::TabReceita, &bv::pdv::Estacao().Conexao());
  q.ParamByName(QStringLiteral("codreceituario")).SetAsInteger(codreceituario);
  q.Open();
  // A null pacientecomprador keeps the record's own (the buyer is the patient).
  if (!q.IsEmpty()) LeLinha(q, r);
  q.Close();
  return r;
}

// ---------------------------------------------------------------------------------------------------

double TRascunhoReceituario::Item::QuantidadeLotes() const
{
  double t = 0;
  // Cancelled batches stay in the vector until Grava gives them back, so they have to be skipped
  // here or the item would look fuller than it is.
  for (const auto& l : Lotes)
    if (!l.Cancelado) t += l.Qlote;
  return t;
}

TRascunhoReceituario::Item& TRascunhoReceituario::ItemDe(const QString& tipomovimento, int documento, int sequencia,
                                                         int codproduto)
{
  // Kind and sequence together identify an item: sale item 5 and order item 5 are two entries.
  // `documento` and `codproduto` are not compared; they are stored when the entry is made and
  // later calls leave them unchanged.
  for (auto& i : itens_)
    if (i.Tipomovimento == tipomovimento && i.Sequencia == sequencia) return i;
  Item& i = itens_.emplace_back();
  i.Tipomovimento = tipomovimento;
  i.Documento = documento;
  i.Sequencia = sequencia;
  i.Codproduto = codproduto;
  const bool venda = tipomovimento == kVenda;
  {
    // Should an item have several stored prescriptions, the one with the lowest key is taken. This
    // query is a local one because LeReceita, called while it is still open, uses the shared
    // TabReceita.
    bv::db::Query q(&bv::pdv::Estacao().Conexao());
    q.SetSQL(venda ? QStringLiteral("select codreceituario from receituario where sequenciaprodutovenda = :sequencia "
                                    "order by codreceituario limit 1")
                   : QStringLiteral("select codreceituario from receituario where sequenciaprodutopedidovenda = "
                                    ":sequencia order by codreceituario limit 1"));
    q.ParamByName(QStringLiteral("sequencia")).SetAsInteger(sequencia);
    q.Open();
    if (!q.IsEmpty()) {
      i.Receita = uReceituario::LeReceita(q.Fields(0).AsInteger());
      // Gravada remembers the stored key apart from Receita, which the operator may erase or
      // replace. Grava compares the two to find out whether a stored row must be deleted.
      i.Gravada = i.Receita.Codreceituario;
    }
  }
  // Sale and order items are numbered apart: an order item's batches are told by their order.
  bv::db::Query& q = ConsultaReceituario(&TDMReceituario::QListaLoteReceita, &bv::pdv::Estacao().Conexao());
  q.ParamByName(QStringLiteral("sequenciaprodutovenda")).SetAsInteger(sequencia);
  q.ParamByName(QStringLiteral("codpedidovenda")).SetAsInteger(venda ? 0 : documento);
  q.Open();
  i.Lotes = LeLinhas<Lote>(q);
  q.Close();
  return i;
}

TRascunhoReceituario::Item* TRascunhoReceituario::ItemDaReceita(int codreceituario)
{
  // Items without a prescription also carry key 0, so searching for 0 would return an unrelated
  // item.
  if (codreceituario == 0) return nullptr;
  for (auto& i : itens_)
    if (i.Receita.Codreceituario == codreceituario) return &i;
  // Keys below 0 exist in the draft alone, so there is nothing to look up in the database for
  // them.
  if (codreceituario < 0) return nullptr;
  // A stored prescription whose item is not loaded yet is read to learn its item. A sale sequence
  // above 0 means a sale item, otherwise an order item; ItemDe then loads the item with its
  // batches.
  const TReceita r = uReceituario::LeReceita(codreceituario);
  if (r.Codreceituario <= 0) return nullptr;
  Item& i = r.Sequenciaprodutovenda > 0
                ? ItemDe(kVenda, r.Codvenda, r.Sequenciaprodutovenda, r.Codproduto)
                : ItemDe(kPedidoVenda, r.Codpedidovenda, r.Sequenciaprodutopedidovenda, r.Codproduto);
  // A prescription deleted in the draft stays deleted.
  return i.Receita.Codreceituario == codreceituario ? &i : nullptr;
}

namespace {

// The dataset's field set to the text, the date (null when none) or the key (null when not above 0).
void Texto(bv::db::Query& t, const char* f, const QString& v)
{
  t.FieldByName(QLatin1String(f)).SetAsString(v);
}

void Data(bv::db::Query& t, const char* f, const QDate& d)
{
  if (d.isValid()) t.FieldByName(QLatin1String(f)).SetAsDateTime(bv::FromQDate(d));
  else t.FieldByName(QLatin1String(f)).Clear();
}

void Chave(bv::db::Query& t, const char* f, int v)
{
  if (v > 0) t.FieldByName(QLatin1String(f)).SetAsInteger(v);
  else t.FieldByName(QLatin1String(f)).Clear();
}

// The new prescriber through TabPrescritor (opened empty and appended); its key.
int GravaPrescritor(bv::db::Connection* conn, const TPrescritor& p)
{
  bv::db::Query& t = ConsultaReceituario(&TDMReceituario::TabPrescritor, conn);
  // Key 0 is asked for so that no stored prescriber comes back and the dataset is open just to
  // receive the new row.
  t.ParamByName(QStringLiteral("codprescritor")).SetAsInteger(0);
  t.Open();
  t.Append();
  // Blanks are trimmed before the cut so that they do not use up the length. A longer text is
  // shortened to the limit.
  Texto(t, "nomeprescritor", p.Nomeprescritor.trimmed().left(100));
  Texto(t, "conselho", p.Conselho.left(20));
  Texto(t, "inscricao", p.Inscricao.trimmed().left(30));
  Texto(t, "uf", p.Uf.left(2));
  Texto(t, "telefone01", Telefone(p.Telefone01));
  Texto(t, "telefone02", Telefone(p.Telefone02));
  Texto(t, "telefone03", Telefone(p.Telefone03));
  Data(t, "datacadastro", p.Datacadastro);
  t.ApplyUpdates();
  // The key is read after ApplyUpdates, because the changes stay cached until then, and before
  // Close, while the row can still be read.
  const int cod = t.FieldByName(u"codprescritor").AsInteger();
  t.Close();
  return cod;
}

// The prescription row through TabReceita (a new one appended to the empty dataset, a stored one put into
// edit; codprescritor 0 as null); its key, 0 when a stored one is gone.
int GravaReceita(bv::db::Connection* conn, const TReceita& R)
{
  bv::db::Query& t = ConsultaReceituario(&TDMReceituario::TabReceita, conn);
  const bool nova = R.Codreceituario <= 0;
  t.ParamByName(QStringLiteral("codreceituario")).SetAsInteger(nova ? 0 : R.Codreceituario);
  t.Open();
  if (nova) {
    t.Append();
  } else if (t.IsEmpty()) {
    t.Close();
    return 0;
  } else {
    t.Edit();
  }
  // Chave clears a field whose key is not above 0, which also removes an earlier choice from a
  // stored row. A sale's prescription thus leaves the two order columns null, and ItemDaReceita
  // can later tell the kind by the sale sequence.
  Chave(t, "codprescritor", R.Codprescritor);
  Chave(t, "codcliente", R.Codcliente);
  Chave(t, "codvenda", R.Codvenda);
  Chave(t, "sequenciaprodutovenda", R.Sequenciaprodutovenda);
  Chave(t, "codpedidovenda", R.Codpedidovenda);
  Chave(t, "sequenciaprodutopedidovenda", R.Sequenciaprodutopedidovenda);
  Chave(t, "codproduto", R.Codproduto);
  Texto(t, "tipouso", R.Tipouso.left(20));
  Texto(t, "tiporeceituario", R.Tiporeceituario.left(35));
  Texto(t, "uf", R.Uf.left(2));
  Texto(t, "numeroreceituario", R.Numeroreceituario.trimmed().left(20));
  Data(t, "dataprescricao", R.Dataprescricao);
  Texto(t, "cid", R.Cid.trimmed().left(4));
  t.FieldByName(u"pacientecomprador").SetAsBoolean(R.Pacientecomprador);
  Texto(t, "paciente_nome", R.Paciente_nome.trimmed().left(60));
  Data(t, "paciente_nascimento", R.Paciente_nascimento);
  Texto(t, "paciente_sexo", R.Paciente_sexo.left(10));
  t.ApplyUpdates();
  // For a new prescription this is the stored key replacing the draft's negative one, so it has to
  // be read after ApplyUpdates.
  const int cod = t.FieldByName(u"codreceituario").AsInteger();
  t.Close();
  return cod;
}

// A batch taken for the item, its balance lowered with it.
void GravaLote(bv::db::Connection* conn, const TRascunhoReceituario::Item& item, const TRascunhoReceituario::Lote& l)
{
  // Documento holds a sale number or an order number depending on the kind. It goes into the
  // matching argument and the other one gets 0.
  const bool venda = item.Tipomovimento == kVenda;
  if (TController_LoteProdutoVendaNF::GravaLoteVendido(item.Codproduto, venda ? item.Documento : 0,
                                                       venda ? 0 : item.Documento, item.Sequencia, l.Codloteproduto,
                                                       l.Qlote, conn) == 0)
    throw bv::Exception(QStringLiteral("Lote %1 Não Encontrado!").arg(l.Numerolote));
}

} // namespace

void TRascunhoReceituario::Grava(bv::db::Connection* conn)
{
  // One transaction covers the whole draft, so batches, balances and prescriptions belong
  // together. The draft is emptied after the block; an exception that leaves it skips that step
  // and the items remain.
  bv::EmTransacao(conn, [&] {
    for (const auto& item : itens_) {
      for (const auto& l : item.Lotes) {
        // Two cases need work. Stored batch 12 marked as cancelled is given back, and draft batch
        // -2 is taken. Stored batch 12 still in use matches neither and is left alone, so its
        // balance is not lowered twice.
        if (l.Codloteprodutovendanf > 0 && l.Cancelado)
          TController_LoteProdutoVendaNF::CancelaLoteProdutoVenda(l.Codloteprodutovendanf, conn);
        else if (l.Codloteprodutovendanf < 0 && !l.Cancelado)
          GravaLote(conn, item, l);
      }
      // Stored prescription 57 erased in the draft has key 0 now, so 57 is deleted and nothing is
      // written. Erased and then entered again as -3, it is deleted here and the new one is
      // inserted below. Unchanged or edited it is still 57, and the row is updated.
      if (item.Gravada > 0 && item.Receita.Codreceituario != item.Gravada) {
        bv::db::Query& q = ConsultaReceituario(&TDMReceituario::QApagaReceituario, conn);
        q.ParamByName(QStringLiteral("codreceituario")).SetAsInteger(item.Gravada);
        q.ExecSQL();
      }
      // An item may have batches without a prescription. Its batches were handled above, so this
      // skips the prescription row alone.
      if (item.Receita.Codreceituario == 0) continue;
      GravaReceita(conn, item.Receita);
    }
  });
  // Written: the draft starts again from what is stored.
  itens_.clear();
}

// ---------------------------------------------------------------------------------------------------

namespace {

// The sale item, and the order item, as their datasets give them.
struct TItemMedicamento final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codvenda = 0;
  int Codproduto = 0;
  int Codcliente = 0;
};
const EntityMeta& TItemMedicamento::Meta()
{
  static const EntityMeta& m = entity<TItemMedicamento>("uReceituario.TItemMedicamento")
                                   .prop(BV_MEMBRO(Codvenda))
                                   .prop(BV_MEMBRO(Codproduto))
                                   .prop(BV_MEMBRO(Codcliente))
                                   .build();
  return m;
}
// A type of its own because members are read by column name and the order's dataset gives
// codpedidovenda where the sale's gives codvenda. LeMedicamento copies it into a TItemMedicamento
// so that the rest of the method treats both alike.
struct TItemMedicamentoPedido final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codpedidovenda = 0;
  int Codproduto = 0;
  int Codcliente = 0;
};
const EntityMeta& TItemMedicamentoPedido::Meta()
{
  static const EntityMeta& m = entity<TItemMedicamentoPedido>("uReceituario.TItemMedicamentoPedido")
                                   .prop(BV_MEMBRO(Codpedidovenda))
                                   .prop(BV_MEMBRO(Codproduto))
                                   .prop(BV_MEMBRO(Codcliente))
                                   .build();
  return m;
}

// The medicine the prescription window shows (QMedicamentos): the order's date under dataemisao.
struct TMedicamento final : bv::TbvEntidade {
  BV_ENTIDADE
  QString Descricao, Registroms;
  double Quantidade = 0;
  QDate Dataemisao;
};
const EntityMeta& TMedicamento::Meta()
{
  static const EntityMeta& m = entity<TMedicamento>("uReceituario.TMedicamento")
                                   .prop(BV_MEMBRO(Descricao))
                                   .prop(BV_MEMBRO(Registroms))
                                   .prop(BV_MEMBRO(Quantidade))
                                   .prop(BV_MEMBRO(Dataemisao))
                                   .build();
  return m;
}

// The item of that number and kind (its item dataset: QMedicamentoReceita or QMedicamentoReceiraPedidoVenda)
// into the form, then the medicine it shows (QMedicamentos); false when there is no such item.
bool LeMedicamento(TReceitaRegras& j, int sequencia, const QString& tipomovimento)
{
  bv::db::Connection* conn = &bv::pdv::Estacao().Conexao();
  const bool pedido = tipomovimento == kPedidoVenda;
  // Both item datasets take the same parameter name, so only the choice of dataset depends on the
  // kind.
  bv::db::Query& q = ConsultaReceituario(
      pedido ? &TDMReceituario::QMedicamentoReceiraPedidoVenda : &TDMReceituario::QMedicamentoReceita, conn);
  q.ParamByName(QStringLiteral("sequencia")).SetAsInteger(sequencia);
  q.Open();
  // Nothing in the form has been changed up to here, which lets InsereReceita try the order item
  // on the same form when no sale item is found.
  if (q.IsEmpty()) {
    q.Close();
    return false;
  }
  TItemMedicamento item;
  if (pedido) {
    const auto p = LeLinha<TItemMedicamentoPedido>(q);
    item.Codvenda = p.Codpedidovenda;
    item.Codproduto = p.Codproduto;
    item.Codcliente = p.Codcliente;
  } else {
    item = LeLinha<TItemMedicamento>(q);
  }
  q.Close();
  j.Tipomovimento = tipomovimento;
  // The module can be used directly because ConsultaReceituario above makes it first.
  DMReceituario->tipomovimento = tipomovimento;
  if (pedido) {
    j.R.Sequenciaprodutopedidovenda = sequencia;
    // A document number of 0 does not overwrite the one already in R, which matters when a stored
    // prescription is being edited.
    if (item.Codvenda > 0) j.R.Codpedidovenda = item.Codvenda;
  } else {
    j.R.Sequenciaprodutovenda = sequencia;
    if (item.Codvenda > 0) j.R.Codvenda = item.Codvenda;
  }
  j.R.Codproduto = item.Codproduto;
  // The document's customer is a suggestion for a new prescription. One that already has a key
  // keeps the buyer chosen for it.
  if (j.R.Codreceituario == 0 && item.Codcliente > 0) j.R.Codcliente = item.Codcliente;
  bv::db::Query& m = ConsultaReceituario(&TDMReceituario::QMedicamentos, conn);
  m.ParamByName(QStringLiteral("sequencia")).SetAsInteger(sequencia);
  m.ParamByName(QStringLiteral("TIPO")).SetAsString(tipomovimento);
  m.Open();
  // When the medicine query finds nothing, the form gets a default record with quantity 0 and is
  // still shown.
  const TMedicamento med = m.IsEmpty() ? TMedicamento() : LeLinha<TMedicamento>(m);
  m.Close();
  j.Medicamento = med.Descricao;
  j.RegistroMS = med.Registroms;
  j.Quantidade = med.Quantidade;
  j.DataVenda = med.Dataemisao;
  return true;
}

// The sale item with that `sequencia`.
bool QMedicamentoReceita(TReceitaRegras& j, int sequencia)
{
  return LeMedicamento(j, sequencia, kVenda);
}

// The sales-order item whose codprodutopedidovenda is that number.
bool QMedicamentoReceiraPedidoVenda(TReceitaRegras& j, int sequencia)
{
  return LeMedicamento(j, sequencia, kPedidoVenda);
}

} // namespace

void uReceituario::InsereReceita(const Rascunho& r, int sequencia)
{
  TReceitaRegras j;
  j.Rascunho = r;
  j.AtualizaListasReceita();
  // Starting values for a new prescription, which the operator can change in the window. They are
  // set before the item is read, as that step fills other members.
  j.R.Tiporeceituario = QStringLiteral("Notificação Azul");
  j.R.Uf = EmitenteUF();
  j.R.Tipouso = QStringLiteral("Humano");
  // A sale item of that number, else an order item.
  if (!QMedicamentoReceita(j, sequencia) && !QMedicamentoReceiraPedidoVenda(j, sequencia)) return;
  // Needs the kind and sequence that the item lookup has just put in the form, since Item()
  // searches the draft by them.
  j.AbreLotes();
  if (MostraJanelaPDV(j)) {
    j.Aplica();
    return;
  }
  // Cancelled: a prescription kept early for its first batch goes; its batches stay.
  if (j.R.Codreceituario != 0) ApagaReceituario(r, j.R.Codreceituario);
}

void uReceituario::AlteraReceita(const Rascunho& r, int codreceituario)
{
  TRascunhoReceituario::Item* item = r->ItemDaReceita(codreceituario);
  if (!item) return;
  TReceitaRegras j;
  j.Rascunho = r;
  j.AtualizaListasReceita();
  // The form edits a copy, so cancelling leaves the draft's prescription unchanged. Batches are
  // different: InserirLote and ApagarLote change the draft item at once, and cancelling does not
  // undo them. The copy must come before the item is loaded, because its key above or below 0
  // makes LeMedicamento keep the stored buyer.
  j.R = item->Receita;
  const bool carregado = item->Tipomovimento == kVenda ? QMedicamentoReceita(j, j.R.Sequenciaprodutovenda)
                                                       : QMedicamentoReceiraPedidoVenda(j, j.R.Sequenciaprodutopedidovenda);
  if (!carregado) return;
  j.AbreLotes();
  if (MostraJanelaPDV(j)) j.Aplica();
}

void uReceituario::ApagaReceituario(const Rascunho& r, int codreceituario)
{
  // Resets the prescription alone. The batches remain, and so does Gravada, from which Grava later
  // sees that a stored row has to be deleted. A key that is not found changes nothing.
  if (auto* item = r->ItemDaReceita(codreceituario)) item->Receita = TReceita();
}

int uReceituario::CadastraPrescritor()
{
  TCadastroPrescritorRegras j;
  j.P.Datacadastro = QDate::currentDate();
  if (!MostraJanelaPDV(j)) {
    // The cancel message is left out when the window reports itself as Indisponivel. Both ways
    // return 0, which callers read as no prescriber.
    if (!j.Indisponivel) Aviso(QStringLiteral("Operação Cancelada Com Sucesso!"));
    return 0;
  }
  TPrescritor p = j.P;
  p.Nomeprescritor = p.Nomeprescritor.trimmed();
  p.Inscricao = p.Inscricao.trimmed();
  p.Telefone01 = Telefone(p.Telefone01);
  p.Telefone02 = Telefone(p.Telefone02);
  p.Telefone03 = Telefone(p.Telefone03);
  // A register row of its own, not of the sale: stored now, whatever becomes of the sale.
  return GravaPrescritor(&bv::pdv::Estacao().Conexao(), p);
}

int uReceituario::PesquisaPrescritor()
{
  TPesquisaPrescritorRegras j;
  j.Abre();
  // Leaving without a choice gives 0. A prescriber registered during the search stays stored even
  // so, because CadastraPrescritor writes it at once.
  if (!MostraJanelaPDV(j)) return 0;
  return j.Escolhido();
}

} // namespace bv::farmacia
