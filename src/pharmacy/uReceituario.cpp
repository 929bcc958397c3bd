#include "pharmacy/uReceituario.h"

#include "frame/bvAviso.h"
#include "frame/uDM1.h"
#include "frame/uFuncoesUteis.h"
#include "persistence/bvTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/DateTime.h"
#include "entities/product/Controller.LoteProdutoVendaNF.h"
#include "till/bvEstacao.h"
#include "till/uSelecionaAdicionaisRegras.h"

using bv::Aviso;

namespace bv::farmacia {

namespace {

bool Igual(double a, double b)
{
  return bv::RoundABNT(a, 4) == bv::RoundABNT(b, 4);
}

QDate Data(bv::db::Field& f)
{
  return f.IsNull() ? QDate() : bv::ToQDate(f.AsDateTime());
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

// The state of the emitter, by its city.
QString EmitenteUF()
{
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  q.SetSQL(QStringLiteral("select coalesce(c.uf, '') from emitente e inner join cidade c on c.codcidade = e.codcidade "
                          "order by e.codemitente limit 1"));
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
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
      "coalesce(pv.quantidade, 0) as quantidade, coalesce(r.codreceituario, 0) as codreceituario, "
      "coalesce(r.numeroreceituario, '') as numeroreceituario, "
      "(select coalesce(sum(l.qlote), 0) from loteprodutovendanf l where l.sequenciaprodutovenda = pv.sequencia "
      "and l.cancelado is not true) as lotes "
      "from venda v inner join produtovenda pv on pv.codvenda = v.codvenda "
      "inner join produto p on p.codproduto = pv.codproduto "
      "left join receituario r on r.sequenciaprodutovenda = pv.sequencia "
      "where v.codvenda = :codvenda and (p.antimicrobiano or p.controlado) and pv.statusatualizado is null "
      "order by pv.sequencia"));
  q.ParamByName(QStringLiteral("codvenda")).SetAsInteger(Codvenda);
  q.Open();
  Linhas.clear();
  for (q.First(); !q.Eof(); q.Next()) {
    auto f = [&](const char* n) -> bv::db::Field& { return q.FieldByName(QLatin1String(n)); };
    Linhas.push_back({f("codproduto").AsInteger(), f("descricao").AsString(), f("controlado").AsBoolean(),
                      f("antimicrobiano").AsBoolean(), f("tarja").AsString(), f("categoria").AsString(),
                      f("registroms").AsString(), f("sequencia").AsInteger(), f("quantidade").AsFloat(),
                      f("codreceituario").AsInteger(), f("numeroreceituario").AsString(), f("lotes").AsFloat()});
  }
  if (Atual < 0 || size_t(Atual) >= Linhas.size()) Atual = Linhas.empty() ? -1 : 0;
}

void TListaMedicamentosRegras::Receita()
{
  if (Atual < 0 || size_t(Atual) >= Linhas.size()) return;
  if (Linhas[size_t(Atual)].TemReceita()) {
    Aviso(QStringLiteral("Produto Já Possui Receita"));
    return;
  }
  uReceituario::InsereReceita(Linhas[size_t(Atual)].Sequencia);
  Abre();
}

void TListaMedicamentosRegras::Alterar()
{
  if (Atual < 0 || size_t(Atual) >= Linhas.size()) return;
  if (!Linhas[size_t(Atual)].TemReceita()) {
    Aviso(QStringLiteral("Produto Não Possui Receita"));
    return;
  }
  uReceituario::AlteraReceita(Linhas[size_t(Atual)].Codreceituario);
  Abre();
}

void TListaMedicamentosRegras::Apagar()
{
  if (Atual < 0 || size_t(Atual) >= Linhas.size()) return;
  if (!Linhas[size_t(Atual)].TemReceita()) {
    Aviso(QStringLiteral("Produto Não Possui Receita"));
    return;
  }
  if (!TFuncoesUteis::ExibeMensagem(QStringLiteral("Deseja Apagar a Receita do Produto Selecionado?"), TASimNao))
    return;
  uReceituario::ApagaReceituario(Linhas[size_t(Atual)].Codreceituario);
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
          TASimNao);
  return true;
}

// ---------------------------------------------------------------------------------------------------

void TReceitaRegras::AtualizaListas()
{
  Prescritores.clear();
  Prescritores.push_back({});
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  q.SetSQL(QStringLiteral("select codprescritor, coalesce(nomeprescritor, '') as nomeprescritor, "
                          "coalesce(conselho, '') as conselho, coalesce(inscricao, '') as inscricao, "
                          "coalesce(uf, '') as uf from prescritor order by nomeprescritor, codprescritor"));
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    TPrescritor p;
    p.Codprescritor = q.FieldByName(QStringLiteral("codprescritor")).AsInteger();
    p.Nomeprescritor = q.FieldByName(QStringLiteral("nomeprescritor")).AsString();
    p.Conselho = q.FieldByName(QStringLiteral("conselho")).AsString();
    p.Inscricao = q.FieldByName(QStringLiteral("inscricao")).AsString();
    p.Uf = q.FieldByName(QStringLiteral("uf")).AsString();
    Prescritores.push_back(p);
  }
  Clientes.clear();
  bv::db::Query c(&bv::pdv::Estacao().Conexao());
  c.SetSQL(QStringLiteral("select codcliente, coalesce(razaosocialnome, '') as razaosocialnome, "
                          "coalesce(cnpjcpf, '') as cnpjcpf from cliente order by razaosocialnome"));
  c.Open();
  for (c.First(); !c.Eof(); c.Next())
    Clientes.push_back({c.Fields(0).AsInteger(), c.Fields(1).AsString(), c.Fields(2).AsString()});
}

void TReceitaRegras::AbreLotes()
{
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  q.SetSQL(QStringLiteral("select l.codloteprodutovendanf, l.codloteproduto, coalesce(l.qlote, 0) as qlote, "
                          "lp.numerolote, lp.datavalidade from loteprodutovendanf l inner join loteproduto lp on "
                          "lp.codloteproduto = l.codloteproduto where l.sequenciaprodutovenda = :sequencia and "
                          "l.cancelado is not true order by l.codloteprodutovendanf"));
  q.ParamByName(QStringLiteral("sequencia")).SetAsInteger(R.Sequenciaprodutovenda);
  q.Open();
  Lotes.clear();
  for (q.First(); !q.Eof(); q.Next())
    Lotes.push_back({q.FieldByName(QStringLiteral("codloteprodutovendanf")).AsInteger(),
                     q.FieldByName(QStringLiteral("codloteproduto")).AsInteger(),
                     q.FieldByName(QStringLiteral("numerolote")).AsString(),
                     Data(q.FieldByName(QStringLiteral("datavalidade"))), q.FieldByName(QStringLiteral("qlote")).AsFloat()});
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
  R.Codprescritor = cod > 0 ? cod : 0;
}

void TReceitaRegras::PesquisaComprador()
{
  const int cod = TFuncoesUteis::SelecionaCliente();
  AtualizaListas();
  R.Codcliente = cod > 0 ? cod : 0;
}

int TReceitaRegras::Aplica()
{
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  if (R.Codreceituario > 0)
    q.SetSQL(QStringLiteral(
        "update receituario set codprescritor = :codprescritor, codcliente = :codcliente, codvenda = :codvenda, "
        "sequenciaprodutovenda = :sequencia, codproduto = :codproduto, tipouso = :tipouso, "
        "tiporeceituario = :tiporeceituario, uf = :uf, numeroreceituario = :numero, dataprescricao = :dataprescricao, "
        "cid = :cid, pacientecomprador = :pacientecomprador, paciente_nome = :paciente_nome, "
        "paciente_nascimento = :paciente_nascimento, paciente_sexo = :paciente_sexo "
        "where codreceituario = :codreceituario returning codreceituario"));
  else
    q.SetSQL(QStringLiteral(
        "insert into receituario (codprescritor, codcliente, codvenda, sequenciaprodutovenda, codproduto, tipouso, "
        "tiporeceituario, uf, numeroreceituario, dataprescricao, cid, pacientecomprador, paciente_nome, "
        "paciente_nascimento, paciente_sexo) values (:codprescritor, :codcliente, :codvenda, :sequencia, "
        ":codproduto, :tipouso, :tiporeceituario, :uf, :numero, :dataprescricao, :cid, :pacientecomprador, "
        ":paciente_nome, :paciente_nascimento, :paciente_sexo) returning codreceituario"));
  InteiroOuNulo(q, "codprescritor", R.Codprescritor);
  InteiroOuNulo(q, "codcliente", R.Codcliente);
  InteiroOuNulo(q, "codvenda", R.Codvenda);
  q.ParamByName(QStringLiteral("sequencia")).SetAsInteger(R.Sequenciaprodutovenda);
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
  if (R.Codreceituario > 0) q.ParamByName(QStringLiteral("codreceituario")).SetAsInteger(R.Codreceituario);
  q.Open();
  if (!q.IsEmpty()) R.Codreceituario = q.Fields(0).AsInteger();
  return R.Codreceituario;
}

void TReceitaRegras::InserirLote()
{
  // The prescription exists before its first batch.
  if (R.Codreceituario <= 0) Aplica();
  if (bv::RoundABNT(QuantidadeLotes(), 4) >= bv::RoundABNT(Quantidade, 4)) {
    Aviso(QStringLiteral("Quantidade informada já e suficiente!"));
    return;
  }
  InsereLoteProdutoVenda(R.Codvenda, R.Sequenciaprodutovenda, R.Codproduto, Quantidade);
  AbreLotes();
  if (Igual(QuantidadeLotes(), Quantidade)) Foco = QStringLiteral("cbbPrescritor");
}

void TReceitaRegras::ApagarLote()
{
  if (Lotes.empty()) {
    Aviso(QStringLiteral("Não há Lote para ser Apagado!"));
    return;
  }
  if (!TFuncoesUteis::ExibeMensagem(QStringLiteral("Deseja Apagar o Lote Selecionado?"), TASimNao)) return;
  const int linha = LoteAtual >= 0 && size_t(LoteAtual) < Lotes.size() ? LoteAtual : 0;
  try {
    TController_LoteProdutoVendaNF::CancelaLoteProdutoVenda(Lotes[size_t(linha)].Codloteprodutovendanf,
                                                            &bv::pdv::Estacao().Conexao());
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraErro(QStringLiteral("CancelaLoteProdutoVenda"), bv::ExceptionMessage(e));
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
  Todos.clear();
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  q.SetSQL(QStringLiteral("select codprescritor, coalesce(nomeprescritor, '') as nomeprescritor, "
                          "coalesce(conselho, '') as conselho, coalesce(inscricao, '') as inscricao, "
                          "coalesce(uf, '') as uf from prescritor order by codprescritor"));
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    TPrescritor p;
    p.Codprescritor = q.Fields(0).AsInteger();
    p.Nomeprescritor = q.Fields(1).AsString();
    p.Conselho = q.Fields(2).AsString();
    p.Inscricao = q.Fields(3).AsString();
    p.Uf = q.Fields(4).AsString();
    Todos.push_back(p);
  }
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

bool uReceituario::SolicitaReceituario(int codvenda)
{
  TListaMedicamentosRegras lista;
  lista.Codvenda = codvenda;
  lista.Abre();
  if (lista.Linhas.empty()) return true;
  MostraJanelaPDV(lista);
  // What the list holds now, not how it was left.
  lista.Abre();
  return TodosCompletos(lista);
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
  if (q.IsEmpty()) return r;
  auto f = [&](const char* n) -> bv::db::Field& { return q.FieldByName(QLatin1String(n)); };
  r.Codreceituario = f("codreceituario").AsInteger();
  r.Codprescritor = f("codprescritor").AsInteger();
  r.Codcliente = f("codcliente").AsInteger();
  r.Codvenda = f("codvenda").AsInteger();
  r.Sequenciaprodutovenda = f("sequenciaprodutovenda").AsInteger();
  r.Codproduto = f("codproduto").AsInteger();
  r.Tipouso = f("tipouso").AsString();
  r.Tiporeceituario = f("tiporeceituario").AsString();
  r.Uf = f("uf").AsString();
  r.Numeroreceituario = f("numeroreceituario").AsString();
  r.Dataprescricao = Data(f("dataprescricao"));
  r.Cid = f("cid").AsString();
  r.Pacientecomprador = f("pacientecomprador").IsNull() || f("pacientecomprador").AsBoolean();
  r.Paciente_nome = f("paciente_nome").AsString();
  r.Paciente_nascimento = Data(f("paciente_nascimento"));
  r.Paciente_sexo = f("paciente_sexo").AsString();
  return r;
}

namespace {

// The medicine of a sale item into the form.
bool CarregaMedicamento(TReceitaRegras& j, int sequencia)
{
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  q.SetSQL(QStringLiteral("select pv.codvenda, pv.codproduto, p.descricao, coalesce(p.registroms, '') as registroms, "
                          "coalesce(pv.quantidade, 0) as quantidade, v.dataemisao, coalesce(v.codcliente, 0) as "
                          "codcliente from produtovenda pv inner join produto p on p.codproduto = pv.codproduto "
                          "inner join venda v on v.codvenda = pv.codvenda where pv.sequencia = :sequencia"));
  q.ParamByName(QStringLiteral("sequencia")).SetAsInteger(sequencia);
  q.Open();
  if (q.IsEmpty()) return false;
  j.R.Sequenciaprodutovenda = sequencia;
  j.R.Codvenda = q.FieldByName(QStringLiteral("codvenda")).AsInteger();
  j.R.Codproduto = q.FieldByName(QStringLiteral("codproduto")).AsInteger();
  j.Medicamento = q.FieldByName(QStringLiteral("descricao")).AsString();
  j.RegistroMS = q.FieldByName(QStringLiteral("registroms")).AsString();
  j.Quantidade = q.FieldByName(QStringLiteral("quantidade")).AsFloat();
  j.DataVenda = Data(q.FieldByName(QStringLiteral("dataemisao")));
  if (j.R.Codreceituario <= 0 && q.FieldByName(QStringLiteral("codcliente")).AsInteger() > 0)
    j.R.Codcliente = q.FieldByName(QStringLiteral("codcliente")).AsInteger();
  return true;
}

} // namespace

void uReceituario::InsereReceita(int sequencia)
{
  TReceitaRegras j;
  j.AtualizaListas();
  j.R.Tiporeceituario = QStringLiteral("Notificação Azul");
  j.R.Uf = EmitenteUF();
  j.R.Tipouso = QStringLiteral("Humano");
  if (!CarregaMedicamento(j, sequencia)) return;
  j.AbreLotes();
  if (MostraJanelaPDV(j)) {
    j.Aplica();
    return;
  }
  // Cancelled: a prescription written early for its first batch goes; its batches stay.
  if (j.R.Codreceituario > 0) ApagaReceituario(j.R.Codreceituario);
}

void uReceituario::AlteraReceita(int codreceituario)
{
  TReceitaRegras j;
  j.AtualizaListas();
  j.R = LeReceita(codreceituario);
  if (j.R.Codreceituario <= 0) return;
  if (!CarregaMedicamento(j, j.R.Sequenciaprodutovenda)) return;
  j.AbreLotes();
  if (MostraJanelaPDV(j)) j.Aplica();
}

void uReceituario::ApagaReceituario(int codreceituario)
{
  if (codreceituario <= 0) return;
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  q.SetSQL(QStringLiteral("delete from receituario where codreceituario = :cod"));
  q.ParamByName(QStringLiteral("cod")).SetAsInteger(codreceituario);
  q.ExecSQL();
}

int uReceituario::CadastraPrescritor()
{
  TCadastroPrescritorRegras j;
  j.P.Datacadastro = QDate::currentDate();
  if (!MostraJanelaPDV(j)) {
    if (!j.Indisponivel) Aviso(QStringLiteral("Operação Cancelada Com Sucesso!"));
    return 0;
  }
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  q.SetSQL(QStringLiteral("insert into prescritor (nomeprescritor, conselho, inscricao, uf, telefone01, telefone02, "
                          "telefone03, datacadastro) values (:nome, :conselho, :inscricao, :uf, :t1, :t2, :t3, "
                          ":datacadastro) returning codprescritor"));
  q.ParamByName(QStringLiteral("nome")).SetAsString(j.P.Nomeprescritor.trimmed().left(100));
  q.ParamByName(QStringLiteral("conselho")).SetAsString(j.P.Conselho.left(20));
  q.ParamByName(QStringLiteral("inscricao")).SetAsString(j.P.Inscricao.trimmed().left(30));
  q.ParamByName(QStringLiteral("uf")).SetAsString(j.P.Uf.left(2));
  q.ParamByName(QStringLiteral("t1")).SetAsString(Telefone(j.P.Telefone01));
  q.ParamByName(QStringLiteral("t2")).SetAsString(Telefone(j.P.Telefone02));
  q.ParamByName(QStringLiteral("t3")).SetAsString(Telefone(j.P.Telefone03));
  q.ParamByName(QStringLiteral("datacadastro")).SetAsDate(bv::FromQDate(j.P.Datacadastro));
  q.Open();
  return q.Fields(0).AsInteger();
}

int uReceituario::PesquisaPrescritor()
{
  TPesquisaPrescritorRegras j;
  j.Abre();
  if (!MostraJanelaPDV(j)) return 0;
  return j.Escolhido();
}

} // namespace bv::farmacia
