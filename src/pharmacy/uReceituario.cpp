#include "pharmacy/uReceituario.h"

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
  static const EntityMeta& m = entity<Cliente>("uReceituario.TReceitaRegras::Cliente")
                                   .prop(BV_MEMBRO(Codcliente))
                                   .prop(BV_MEMBRO(Nome))
                                   .prop(BV_MEMBRO(Cnpjcpf))
                                   .build();
  return m;
}

namespace {

bool Igual(double a, double b)
{
  return bv::RoundABNT(a, 4) == bv::RoundABNT(b, 4);
}

void DataOuNulo(bv::db::Query& q, const char* p, const QDate& d)
{
  if (d.isValid()) q.ParamByName(QLatin1String(p)).SetAsDate(bv::FromQDate(d));
  else q.ParamByName(QLatin1String(p)).Clear();
}

void InteiroOuNulo(bv::db::Query& q, const char* p, int v)
{
  if (v > 0) q.ParamByName(QLatin1String(p)).SetAsInteger(v);
  else q.ParamByName(QLatin1String(p)).Clear();
}

// The phone mask; a number of another length stays as typed.
QString Telefone(const QString& t)
{
  const QString f = TFuncoesUteis::FormataTelefone(t);
  return (f.isEmpty() ? t.trimmed() : f).left(14);
}

// The stored prescribers as the lists show them (no phones, no date of registration), in that order.
std::vector<TPrescritor> ListaPrescritores(const QString& ordem)
{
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
  return TemReceita() && Igual(QuantidadeLotes, Quantidade);
}

void TListaMedicamentosRegras::Abre()
{
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  q.SetSQL(QStringLiteral(
      "select pv.codproduto, p.descricao, p.controlado, p.antimicrobiano, coalesce(p.tarja, '') as tarja, "
      "coalesce(p.categoria, '') as categoria, coalesce(p.registroms, '') as registroms, pv.sequencia, "
      "coalesce(pv.quantidade, 0) as quantidade "
      "from venda v inner join produtovenda pv on pv.codvenda = v.codvenda "
      "inner join produto p on p.codproduto = pv.codproduto "
      "where v.codvenda = :codvenda and (p.antimicrobiano or p.controlado) and pv.statusatualizado is null "
      "order by pv.sequencia"));
  q.ParamByName(QStringLiteral("codvenda")).SetAsInteger(Codvenda);
  q.Open();
  Linhas.clear();
  for (Linha& l : LeLinhas<Linha>(q)) {
    const auto& item = Rascunho->ItemDe(kVenda, Codvenda, l.Sequencia, l.Codproduto);
    l.Codreceituario = item.Receita.Codreceituario;
    l.Numeroreceituario = item.Receita.Numeroreceituario;
    l.QuantidadeLotes = item.QuantidadeLotes();
    Linhas.push_back(l);
  }
  if (Atual < 0 || size_t(Atual) >= Linhas.size()) Atual = Linhas.empty() ? -1 : 0;
  Ordena(Linhas, Atual, Ordem);
}

void TListaMedicamentosRegras::OrdenaPorColuna(int coluna)
{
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
  uReceituario::AlteraReceita(Rascunho, Linhas[size_t(Atual)].Codreceituario);
  Abre();
}

void TListaMedicamentosRegras::Apagar()
{
  if (Atual < 0 || size_t(Atual) >= Linhas.size()) return;
  if (!Linhas[size_t(Atual)].TemReceita()) {
    Aviso(QStringLiteral("Produto Não Possui Receita"));
    return;
  }
  if (!TFuncoesUteis::ExibeMensagem(QStringLiteral("Deseja Apagar a Receita do Produto Selecionado?"), TANaoSim))
    return;
  uReceituario::ApagaReceituario(Rascunho, Linhas[size_t(Atual)].Codreceituario);
  Abre();
}

void TListaMedicamentosRegras::DuploClique()
{
  if (Atual < 0 || size_t(Atual) >= Linhas.size()) return;
  if (Linhas[size_t(Atual)].TemReceita()) Alterar();
  else Receita();
}

bool TListaMedicamentosRegras::Sair()
{
  for (const auto& l : Linhas)
    if (!l.Completo())
      return TFuncoesUteis::ExibeMensagem(
          QStringLiteral("Há Medicamento Controlado Sem Receita ou Sem Todos os Lotes, Deseja Sair Assim Mesmo?"),
          TANaoSim);
  return true;
}

// ---------------------------------------------------------------------------------------------------

void TReceitaRegras::AtualizaListas()
{
  Prescritores.clear();
  Prescritores.push_back({});
  for (const auto& p : ListaPrescritores(QStringLiteral("nomeprescritor, codprescritor")))
    Prescritores.push_back(p);
  std::stable_sort(Prescritores.begin() + 1, Prescritores.end(), [](const TPrescritor& a, const TPrescritor& b) {
    return QString::localeAwareCompare(a.Nomeprescritor, b.Nomeprescritor) < 0;
  });
  Clientes.clear();
  bv::db::Query c(&bv::pdv::Estacao().Conexao());
  c.SetSQL(QStringLiteral("select codcliente, coalesce(razaosocialnome, '') as nome, "
                          "coalesce(cnpjcpf, '') as cnpjcpf from cliente order by razaosocialnome"));
  c.Open();
  Clientes = LeLinhas<Cliente>(c);
}

TRascunhoReceituario::Item& TReceitaRegras::Item()
{
  if (Tipomovimento == kPedidoVenda)
    return Rascunho->ItemDe(kPedidoVenda, R.Codpedidovenda, R.Sequenciaprodutopedidovenda, R.Codproduto);
  return Rascunho->ItemDe(kVenda, R.Codvenda, R.Sequenciaprodutovenda, R.Codproduto);
}

void TReceitaRegras::AbreLotes()
{
  Lotes.clear();
  for (const auto& l : Item().Lotes)
    if (!l.Cancelado) Lotes.push_back({l.Codloteprodutovendanf, l.Codloteproduto, l.Numerolote, l.Datavalidade, l.Qlote});
  if (LoteAtual < 0 || size_t(LoteAtual) >= Lotes.size()) LoteAtual = Lotes.empty() ? -1 : 0;
}

double TReceitaRegras::QuantidadeLotes() const
{
  double t = 0;
  for (const auto& l : Lotes)
    t += l.Qlote;
  return t;
}

const TPrescritor* TReceitaRegras::PrescritorEscolhido() const
{
  for (const auto& p : Prescritores)
    if (p.Codprescritor == R.Codprescritor) return &p;
  return nullptr;
}

const TReceitaRegras::Cliente* TReceitaRegras::CompradorEscolhido() const
{
  for (const auto& c : Clientes)
    if (c.Codcliente == R.Codcliente) return &c;
  return nullptr;
}

void TReceitaRegras::PacienteClicado(bool comprador)
{
  R.Pacientecomprador = comprador;
  if (comprador) {
    R.Paciente_nome.clear();
    R.Paciente_nascimento = QDate();
    R.Paciente_sexo.clear();
  }
}

void TReceitaRegras::PesquisaPrescritor()
{
  const int cod = uReceituario::PesquisaPrescritor();
  AtualizaListas();
  R.Codprescritor = cod;
}

void TReceitaRegras::PesquisaComprador()
{
  const int cod = TFuncoesUteis::SelecionaCliente();
  AtualizaListas();
  R.Codcliente = cod > 0 ? cod : 0;
}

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
  if (bv::RoundABNT(QuantidadeLotes(), 4) >= bv::RoundABNT(Quantidade, 4)) {
    Aviso(QStringLiteral("Quantidade informada já e suficiente!"));
    return;
  }
  TLoteEscolhido e;
  if (EscolheLoteProdutoVenda(R.Codproduto, Quantidade - QuantidadeLotes(), e)) {
    auto& l = Item().Lotes.emplace_back();
    l.Codloteprodutovendanf = Rascunho->NovaChave();
    l.Codloteproduto = e.Codloteproduto;
    l.Numerolote = e.Numerolote;
    l.Datavalidade = e.Datavalidade;
    l.Qlote = e.Quantidade;
  }
  AbreLotes();
  if (Igual(QuantidadeLotes(), Quantidade)) Foco = QStringLiteral("cbbPrescritor");
}

void TReceitaRegras::ApagarLote()
{
  if (Lotes.empty()) {
    Aviso(QStringLiteral("Não há Lote para ser Apagado!"));
    return;
  }
  if (!TFuncoesUteis::ExibeMensagem(QStringLiteral("Deseja Apagar o Lote Selecionado?"), TANaoSim)) return;
  const int linha = LoteAtual >= 0 && size_t(LoteAtual) < Lotes.size() ? LoteAtual : 0;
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
  AbreLotes();
  if (!Igual(QuantidadeLotes(), Quantidade)) {
    Aviso(QStringLiteral("A Quantidade dos Lotes Deve Ser Igual à Quantidade do Medicamento!"));
    Foco = QStringLiteral("btnInserirLote");
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------------

void TPesquisaPrescritorRegras::Abre()
{
  Todos = ListaPrescritores(QStringLiteral("codprescritor"));
  Filtra(Filtro);
}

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
  Abre();
  for (size_t i = 0; i < Linhas.size(); ++i)
    if (Linhas[i].Codprescritor == cod) Atual = int(i);
}

bool TCadastroPrescritorRegras::Confirmar()
{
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
  if (lista.Linhas.empty()) return {};
  MostraJanelaPDV(lista);
  // What the draft holds now, not how the list was left.
  lista.Abre();
  return {TodosCompletos(lista), [r = lista.Rascunho](bv::db::Connection* conn) { r->Grava(conn); }};
}

bool uReceituario::ReceituarioCompleto(int codvenda)
{
  // Only a pharmacy keeps the prescription book.
  bv::db::Query e(&bv::pdv::Estacao().Conexao());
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
  TReceita r;
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  q.SetSQL(QStringLiteral("select * from receituario where codreceituario = :cod"));
  q.ParamByName(QStringLiteral("cod")).SetAsInteger(codreceituario);
  q.Open();
  // A null pacientecomprador keeps the record's own (the buyer is the patient).
  if (!q.IsEmpty()) LeLinha(q, r);
  return r;
}

// ---------------------------------------------------------------------------------------------------

double TRascunhoReceituario::Item::QuantidadeLotes() const
{
  double t = 0;
  for (const auto& l : Lotes)
    if (!l.Cancelado) t += l.Qlote;
  return t;
}

TRascunhoReceituario::Item& TRascunhoReceituario::ItemDe(const QString& tipomovimento, int documento, int sequencia,
                                                         int codproduto)
{
  for (auto& i : itens_)
    if (i.Tipomovimento == tipomovimento && i.Sequencia == sequencia) return i;
  Item& i = itens_.emplace_back();
  i.Tipomovimento = tipomovimento;
  i.Documento = documento;
  i.Sequencia = sequencia;
  i.Codproduto = codproduto;
  const bool venda = tipomovimento == kVenda;
  {
    bv::db::Query q(&bv::pdv::Estacao().Conexao());
    q.SetSQL(venda ? QStringLiteral("select codreceituario from receituario where sequenciaprodutovenda = :sequencia "
                                    "order by codreceituario limit 1")
                   : QStringLiteral("select codreceituario from receituario where sequenciaprodutopedidovenda = "
                                    ":sequencia order by codreceituario limit 1"));
    q.ParamByName(QStringLiteral("sequencia")).SetAsInteger(sequencia);
    q.Open();
    if (!q.IsEmpty()) {
      i.Receita = uReceituario::LeReceita(q.Fields(0).AsInteger());
      i.Gravada = i.Receita.Codreceituario;
    }
  }
  // Sale and order items are numbered apart: an order item's batches are told by their order.
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  q.SetSQL(QStringLiteral("select l.codloteprodutovendanf, l.codloteproduto, coalesce(l.qlote, 0) as qlote, "
                          "lp.numerolote, lp.datavalidade from loteprodutovendanf l inner join loteproduto lp on "
                          "lp.codloteproduto = l.codloteproduto where l.sequenciaprodutovenda = :sequencia and "
                          "l.cancelado is not true and ") +
           (venda ? QStringLiteral("l.codpedidovenda is null") : QStringLiteral("l.codpedidovenda = :documento")) +
           QStringLiteral(" order by l.codloteprodutovendanf"));
  q.ParamByName(QStringLiteral("sequencia")).SetAsInteger(sequencia);
  if (!venda) q.ParamByName(QStringLiteral("documento")).SetAsInteger(documento);
  q.Open();
  i.Lotes = LeLinhas<Lote>(q);
  return i;
}

TRascunhoReceituario::Item* TRascunhoReceituario::ItemDaReceita(int codreceituario)
{
  if (codreceituario == 0) return nullptr;
  for (auto& i : itens_)
    if (i.Receita.Codreceituario == codreceituario) return &i;
  if (codreceituario < 0) return nullptr;
  const TReceita r = uReceituario::LeReceita(codreceituario);
  if (r.Codreceituario <= 0) return nullptr;
  Item& i = r.Sequenciaprodutovenda > 0
                ? ItemDe(kVenda, r.Codvenda, r.Sequenciaprodutovenda, r.Codproduto)
                : ItemDe(kPedidoVenda, r.Codpedidovenda, r.Sequenciaprodutopedidovenda, r.Codproduto);
  // A prescription deleted in the draft stays deleted.
  return i.Receita.Codreceituario == codreceituario ? &i : nullptr;
}

namespace {

int GravaPrescritor(bv::db::Connection* conn, const TPrescritor& p)
{
  bv::db::Query q(conn);
  q.SetSQL(QStringLiteral("insert into prescritor (nomeprescritor, conselho, inscricao, uf, telefone01, telefone02, "
                          "telefone03, datacadastro) values (:nome, :conselho, :inscricao, :uf, :t1, :t2, :t3, "
                          ":datacadastro) returning codprescritor"));
  q.ParamByName(QStringLiteral("nome")).SetAsString(p.Nomeprescritor.trimmed().left(100));
  q.ParamByName(QStringLiteral("conselho")).SetAsString(p.Conselho.left(20));
  q.ParamByName(QStringLiteral("inscricao")).SetAsString(p.Inscricao.trimmed().left(30));
  q.ParamByName(QStringLiteral("uf")).SetAsString(p.Uf.left(2));
  q.ParamByName(QStringLiteral("t1")).SetAsString(Telefone(p.Telefone01));
  q.ParamByName(QStringLiteral("t2")).SetAsString(Telefone(p.Telefone02));
  q.ParamByName(QStringLiteral("t3")).SetAsString(Telefone(p.Telefone03));
  q.ParamByName(QStringLiteral("datacadastro")).SetAsDate(bv::FromQDate(p.Datacadastro));
  q.Open();
  return q.Fields(0).AsInteger();
}

// The prescription row (codprescritor 0 as null); its key.
int GravaReceita(bv::db::Connection* conn, const TReceita& R)
{
  bv::db::Query q(conn);
  const bool nova = R.Codreceituario <= 0;
  if (!nova)
    q.SetSQL(QStringLiteral(
        "update receituario set codprescritor = :codprescritor, codcliente = :codcliente, codvenda = :codvenda, "
        "sequenciaprodutovenda = :sequencia, codpedidovenda = :codpedidovenda, sequenciaprodutopedidovenda = "
        ":sequenciapedido, codproduto = :codproduto, tipouso = :tipouso, "
        "tiporeceituario = :tiporeceituario, uf = :uf, numeroreceituario = :numero, dataprescricao = :dataprescricao, "
        "cid = :cid, pacientecomprador = :pacientecomprador, paciente_nome = :paciente_nome, "
        "paciente_nascimento = :paciente_nascimento, paciente_sexo = :paciente_sexo "
        "where codreceituario = :codreceituario returning codreceituario"));
  else
    q.SetSQL(QStringLiteral(
        "insert into receituario (codprescritor, codcliente, codvenda, sequenciaprodutovenda, codpedidovenda, "
        "sequenciaprodutopedidovenda, codproduto, tipouso, tiporeceituario, uf, numeroreceituario, dataprescricao, "
        "cid, pacientecomprador, paciente_nome, paciente_nascimento, paciente_sexo) values (:codprescritor, "
        ":codcliente, :codvenda, :sequencia, :codpedidovenda, :sequenciapedido, :codproduto, :tipouso, "
        ":tiporeceituario, :uf, :numero, :dataprescricao, :cid, :pacientecomprador, :paciente_nome, "
        ":paciente_nascimento, :paciente_sexo) returning codreceituario"));
  InteiroOuNulo(q, "codprescritor", R.Codprescritor);
  InteiroOuNulo(q, "codcliente", R.Codcliente);
  InteiroOuNulo(q, "codvenda", R.Codvenda);
  InteiroOuNulo(q, "sequencia", R.Sequenciaprodutovenda);
  InteiroOuNulo(q, "codpedidovenda", R.Codpedidovenda);
  InteiroOuNulo(q, "sequenciapedido", R.Sequenciaprodutopedidovenda);
  InteiroOuNulo(q, "codproduto", R.Codproduto);
  q.ParamByName(QStringLiteral("tipouso")).SetAsString(R.Tipouso.left(20));
  q.ParamByName(QStringLiteral("tiporeceituario")).SetAsString(R.Tiporeceituario.left(35));
  q.ParamByName(QStringLiteral("uf")).SetAsString(R.Uf.left(2));
  q.ParamByName(QStringLiteral("numero")).SetAsString(R.Numeroreceituario.trimmed().left(20));
  DataOuNulo(q, "dataprescricao", R.Dataprescricao);
  q.ParamByName(QStringLiteral("cid")).SetAsString(R.Cid.trimmed().left(4));
  q.ParamByName(QStringLiteral("pacientecomprador")).SetAsBoolean(R.Pacientecomprador);
  q.ParamByName(QStringLiteral("paciente_nome")).SetAsString(R.Paciente_nome.trimmed().left(60));
  DataOuNulo(q, "paciente_nascimento", R.Paciente_nascimento);
  q.ParamByName(QStringLiteral("paciente_sexo")).SetAsString(R.Paciente_sexo.left(10));
  if (!nova) q.ParamByName(QStringLiteral("codreceituario")).SetAsInteger(R.Codreceituario);
  q.Open();
  return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
}

// A batch taken for the item, its balance lowered with it.
void GravaLote(bv::db::Connection* conn, const TRascunhoReceituario::Item& item, const TRascunhoReceituario::Lote& l)
{
  const bool venda = item.Tipomovimento == kVenda;
  if (TController_LoteProdutoVendaNF::GravaLoteVendido(item.Codproduto, venda ? item.Documento : 0,
                                                       venda ? 0 : item.Documento, item.Sequencia, l.Codloteproduto,
                                                       l.Qlote, conn) == 0)
    throw bv::Exception(QStringLiteral("Lote %1 Não Encontrado!").arg(l.Numerolote));
}

} // namespace

void TRascunhoReceituario::Grava(bv::db::Connection* conn)
{
  bv::EmTransacao(conn, [&] {
    for (const auto& item : itens_) {
      for (const auto& l : item.Lotes) {
        if (l.Codloteprodutovendanf > 0 && l.Cancelado)
          TController_LoteProdutoVendaNF::CancelaLoteProdutoVenda(l.Codloteprodutovendanf, conn);
        else if (l.Codloteprodutovendanf < 0 && !l.Cancelado)
          GravaLote(conn, item, l);
      }
      if (item.Gravada > 0 && item.Receita.Codreceituario != item.Gravada) {
        bv::db::Query q(conn);
        q.SetSQL(QStringLiteral("delete from receituario where codreceituario = :cod"));
        q.ParamByName(QStringLiteral("cod")).SetAsInteger(item.Gravada);
        q.ExecSQL();
      }
      if (item.Receita.Codreceituario == 0) continue;
      GravaReceita(conn, item.Receita);
    }
  });
  // Written: the draft starts again from what is stored.
  itens_.clear();
}

// ---------------------------------------------------------------------------------------------------

namespace {

// The medicine's item as both item queries select it: codmovimento (the sale or the order), the product,
// its description and registration, the quantity, data (the sale's or the order's date) and the customer.
struct TMedicamentoReceita final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codmovimento = 0;
  int Codproduto = 0;
  QString Descricao, Registroms;
  double Quantidade = 0;
  QDate Data;
  int Codcliente = 0;
};
const EntityMeta& TMedicamentoReceita::Meta()
{
  static const EntityMeta& m = entity<TMedicamentoReceita>("uReceituario.TMedicamentoReceita")
                                   .prop(BV_MEMBRO(Codmovimento))
                                   .prop(BV_MEMBRO(Codproduto))
                                   .prop(BV_MEMBRO(Descricao))
                                   .prop(BV_MEMBRO(Registroms))
                                   .prop(BV_MEMBRO(Quantidade))
                                   .prop(BV_MEMBRO(Data))
                                   .prop(BV_MEMBRO(Codcliente))
                                   .build();
  return m;
}

bool LeMedicamento(TReceitaRegras& j, bv::db::Query& q, int sequencia, const QString& tipomovimento)
{
  q.ParamByName(QStringLiteral("sequencia")).SetAsInteger(sequencia);
  q.Open();
  if (q.IsEmpty()) return false;
  const auto m = LeLinha<TMedicamentoReceita>(q);
  j.Tipomovimento = tipomovimento;
  if (tipomovimento == kPedidoVenda) {
    j.R.Sequenciaprodutopedidovenda = sequencia;
    j.R.Codpedidovenda = m.Codmovimento;
  } else {
    j.R.Sequenciaprodutovenda = sequencia;
    j.R.Codvenda = m.Codmovimento;
  }
  j.R.Codproduto = m.Codproduto;
  j.Medicamento = m.Descricao;
  j.RegistroMS = m.Registroms;
  j.Quantidade = m.Quantidade;
  j.DataVenda = m.Data;
  if (j.R.Codreceituario == 0 && m.Codcliente > 0) j.R.Codcliente = m.Codcliente;
  return true;
}

// The sale item with that `sequencia`.
bool QMedicamentoReceita(TReceitaRegras& j, int sequencia)
{
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  q.SetSQL(QStringLiteral("select pv.codvenda as codmovimento, pv.codproduto, p.descricao, coalesce(p.registroms, '') "
                          "as registroms, coalesce(pv.quantidade, 0) as quantidade, v.dataemisao as data, "
                          "coalesce(v.codcliente, 0) as codcliente from produtovenda pv inner join produto p on "
                          "p.codproduto = pv.codproduto inner join venda v on v.codvenda = pv.codvenda where "
                          "pv.sequencia = :sequencia"));
  return LeMedicamento(j, q, sequencia, kVenda);
}

// The sales-order item whose codprodutopedidovenda is that number; the order's date in place of the sale's.
bool QMedicamentoReceiraPedidoVenda(TReceitaRegras& j, int sequencia)
{
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  q.SetSQL(QStringLiteral("select pp.codpedidovenda as codmovimento, pp.codproduto, p.descricao, "
                          "coalesce(p.registroms, '') as registroms, coalesce(pp.quantidade, 0) as quantidade, "
                          "pv.datapedido as data, coalesce(pv.codcliente, 0) as codcliente from produtopedidovenda pp "
                          "inner join produto p on p.codproduto = pp.codproduto inner join pedidovenda pv on "
                          "pv.codpedidovenda = pp.codpedidovenda where pp.codprodutopedidovenda = :sequencia"));
  return LeMedicamento(j, q, sequencia, kPedidoVenda);
}

} // namespace

void uReceituario::InsereReceita(const Rascunho& r, int sequencia)
{
  TReceitaRegras j;
  j.Rascunho = r;
  j.AtualizaListas();
  j.R.Tiporeceituario = QStringLiteral("Notificação Azul");
  j.R.Uf = EmitenteUF();
  j.R.Tipouso = QStringLiteral("Humano");
  // A sale item of that number, else an order item.
  if (!QMedicamentoReceita(j, sequencia) && !QMedicamentoReceiraPedidoVenda(j, sequencia)) return;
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
  j.AtualizaListas();
  j.R = item->Receita;
  const bool carregado = item->Tipomovimento == kVenda ? QMedicamentoReceita(j, j.R.Sequenciaprodutovenda)
                                                       : QMedicamentoReceiraPedidoVenda(j, j.R.Sequenciaprodutopedidovenda);
  if (!carregado) return;
  j.AbreLotes();
  if (MostraJanelaPDV(j)) j.Aplica();
}

void uReceituario::ApagaReceituario(const Rascunho& r, int codreceituario)
{
  if (auto* item = r->ItemDaReceita(codreceituario)) item->Receita = TReceita();
}

int uReceituario::CadastraPrescritor()
{
  TCadastroPrescritorRegras j;
  j.P.Datacadastro = QDate::currentDate();
  if (!MostraJanelaPDV(j)) {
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
  if (!MostraJanelaPDV(j)) return 0;
  return j.Escolhido();
}

} // namespace bv::farmacia
