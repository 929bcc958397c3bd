#include "till/uSelecionaAdicionaisRegras.h"

#include "entities/product/Controller.LoteProdutoVendaNF.h"
#include "frame/bvAviso.h"
#include "frame/uFuncoesUteis.h"
#include "persistence/bvLinha.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/Exceptions.h"
#include "till/UPDV.h"
#include "till/uDMAdicionaisProduto.h"
#include "till/uFuncoesModuloAdicionaisProduto.h"

using bv::Aviso;

const bv::EntityMeta& TSelecionaAdicionaisRegras::Grupo::Meta()
{
  static const bv::EntityMeta& m = bv::entity<Grupo>("uSelecionaAdicionaisRegras.TSelecionaAdicionaisRegras::Grupo")
                                   .prop(BV_MEMBRO(Codprodutogrupoadicionais))
                                   .prop(BV_MEMBRO(Codgrupo))
                                   .prop(BV_MEMBRO(Quantidademinima))
                                   .prop(BV_MEMBRO(Quantidademaxima))
                                   .prop(BV_MEMBRO(Tipo))
                                   .prop(BV_MEMBRO(Nomegrupo))
                                   .prop(BV_MEMBRO(Obs))
                                   .build();
  return m;
}

const bv::EntityMeta& TSelecionaAdicionaisRegras::Opcao::Meta()
{
  static const bv::EntityMeta& m = bv::entity<Opcao>("uSelecionaAdicionaisRegras.TSelecionaAdicionaisRegras::Opcao")
                                   .prop(BV_MEMBRO(Codproduto))
                                   .prop(BV_MEMBRO(Descricao))
                                   .prop(BV_MEMBRO(Preco))
                                   .prop(BV_MEMBRO(Fotonobanco))
                                   .build();
  return m;
}

const bv::EntityMeta& TListaLoteProdutoRegras::Lote::Meta()
{
  static const bv::EntityMeta& m = bv::entity<Lote>("uSelecionaAdicionaisRegras.TListaLoteProdutoRegras::Lote")
                                   .prop(BV_MEMBRO(Codloteprodutovendanf))
                                   .prop(BV_MEMBRO(Codproduto))
                                   .prop(BV_MEMBRO(Codloteproduto))
                                   .prop(BV_MEMBRO(Qlote))
                                   .prop(BV_MEMBRO(Numerolote))
                                   .prop(BV_MEMBRO(Datavalidade))
                                   .prop(BV_MEMBRO(Sequenciaprodutovenda))
                                   .build();
  return m;
}

const bv::EntityMeta& TPesquisaLoteRegras::Linha::Meta()
{
  static const bv::EntityMeta& m = bv::entity<Linha>("uSelecionaAdicionaisRegras.TPesquisaLoteRegras::Linha")
                                   .prop(BV_MEMBRO(Codloteproduto))
                                   .prop(BV_MEMBRO(Numerolote))
                                   .prop(BV_MEMBRO(Quantidadelote))
                                   .prop(BV_MEMBRO(Datacompra))
                                   .prop(BV_MEMBRO(Datavalidade))
                                   .build();
  return m;
}

namespace {

// The sold item the batch list heads: a null product leaves its code empty.
struct TLinhaItemLote final : bv::TbvEntidade {
  BV_ENTIDADE
  bv::Nullable<int> Codproduto;
  QString Descricao;
  double Quantidade = 0;
  bool Controlado = false;
  bool Antimicrobiano = false;
};
const bv::EntityMeta& TLinhaItemLote::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaItemLote>("uSelecionaAdicionaisRegras.TLinhaItemLote")
                                   .prop(BV_MEMBRO(Codproduto))
                                   .prop(BV_MEMBRO(Descricao))
                                   .prop(BV_MEMBRO(Quantidade))
                                   .prop(BV_MEMBRO(Controlado))
                                   .prop(BV_MEMBRO(Antimicrobiano))
                                   .build();
  return m;
}

// A batch the batch entry offers (TPedidoLoteProdutoVenda::LoteDisponivel).
struct TLinhaLoteDisponivel final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codloteproduto = 0;
  QString Numerolote;
  QDate Datavalidade;
  double Saldo = 0;
};
const bv::EntityMeta& TLinhaLoteDisponivel::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaLoteDisponivel>("uSelecionaAdicionaisRegras.TLinhaLoteDisponivel")
                                   .prop(BV_MEMBRO(Codloteproduto))
                                   .prop(BV_MEMBRO(Numerolote))
                                   .prop(BV_MEMBRO(Datavalidade))
                                   .prop(BV_MEMBRO(Saldo))
                                   .build();
  return m;
}

QString PalavraOpcao(int n)
{
  return n == 1 ? QStringLiteral("opção") : QStringLiteral("opções");
}

} // namespace

// --- Add-ons ---

QString TSelecionaAdicionaisRegras::TextoQuantidadeOpcoes(int minimo, int maximo)
{
  if ((minimo == 0 && maximo == 0) || minimo < 0 || maximo < 0) return QString();
  if (minimo == maximo) return QStringLiteral("Escolha %1 ").arg(minimo) + PalavraOpcao(minimo);
  if (minimo == 0) return QStringLiteral("Escolha até %1 ").arg(maximo) + PalavraOpcao(maximo);
  if (maximo == 0) return QStringLiteral("Escolha no mínimo %1 ").arg(minimo) + PalavraOpcao(minimo);
  return QStringLiteral("Escolha de %1 a %2 opções").arg(minimo).arg(maximo);
}

void TSelecionaAdicionaisRegras::Abre()
{
  Sequencia = 1;
  Colunas = int(estacao_->ConfiguracaoNumero("pdv_adicionais_colunas"));
  Linhas = int(estacao_->ConfiguracaoNumero("pdv_adicionais_linhas"));
  if (Colunas < 1) Colunas = 3;
  if (Linhas < 1) Linhas = 2;
  CriaDMAdicionaisProduto();
  bv::db::Query& q = DMAdicionaisProduto->QGrupos;
  q.Close();
  q.SetConnection(&estacao_->Conexao());
  q.ParamByName(QStringLiteral("codproduto")).SetAsInteger(ProdPrincipal.Codproduto);
  q.Open();
  Grupos = bv::LeLinhas<Grupo>(q);
  q.Close();
  GrupoAtual = 0;
  ExibeGrupo();
  LimpaSelecionados();
}

const TSelecionaAdicionaisRegras::Grupo* TSelecionaAdicionaisRegras::Atual() const
{
  return GrupoAtual >= 0 && size_t(GrupoAtual) < Grupos.size() ? &Grupos[size_t(GrupoAtual)] : nullptr;
}

QString TSelecionaAdicionaisRegras::TextoAtual() const
{
  const Grupo* g = Atual();
  return g ? TextoQuantidadeOpcoes(g->Quantidademinima, g->Quantidademaxima) : QString();
}

void TSelecionaAdicionaisRegras::ExibeGrupo()
{
  Opcoes.clear();
  const Grupo* g = Atual();
  if (!g) return;
  bv::db::Query& q = DMAdicionaisProduto->QItens;
  q.Close();
  q.SetConnection(&estacao_->Conexao());
  q.ParamByName(QStringLiteral("codprodutogrupoadicionais")).SetAsInteger(g->Codprodutogrupoadicionais);
  q.Open();
  Opcoes = bv::LeLinhas<Opcao>(q);
  q.Close();
}

int TSelecionaAdicionaisRegras::QuantidadeSelecionadaGrupo(int chave) const
{
  int n = 0;
  for (const Selecionado& s : MTSelecionados)
    if (s.Codgrupo == chave) ++n;
  return n;
}

void TSelecionaAdicionaisRegras::SelecionaItem(int i)
{
  const Grupo* g = Atual();
  if (!g || i < 0 || size_t(i) >= Opcoes.size()) return;
  if (g->Quantidademaxima < 1 || QuantidadeSelecionadaGrupo(g->Codprodutogrupoadicionais) < g->Quantidademaxima) {
    const Opcao& o = Opcoes[size_t(i)];
    AdicionaSelecionado(g->Titulo(), g->Codprodutogrupoadicionais, o.Fotonobanco, o.Codproduto, o.Descricao, o.Preco);
    return;
  }
  Aviso(QStringLiteral("Máximo de %1 ").arg(g->Quantidademaxima) + PalavraOpcao(g->Quantidademaxima) + QStringLiteral(" atingido"));
}

void TSelecionaAdicionaisRegras::AdicionaSelecionado(const QString& descgrupo, int codgrupo, const QByteArray& foto,
                                                     int codproduto, const QString& descricao, double preco)
{
  const QString tipo = preco <= 0 ? QStringLiteral("Grátis") : QStringLiteral("Pago");
  MTSelecionados.push_back({Sequencia++, codgrupo, codproduto, descricao, preco, tipo, tipo, foto, descgrupo});
}

bool TSelecionaAdicionaisRegras::ValidaMinimo() const
{
  const Grupo* g = Atual();
  if (!g || g->Quantidademinima == 0 || QuantidadeSelecionadaGrupo(g->Codprodutogrupoadicionais) >= g->Quantidademinima) return true;
  Aviso(QStringLiteral("Selecione no mínimo %1 %2 do grupo %3.").arg(g->Quantidademinima).arg(PalavraOpcao(g->Quantidademinima), g->Titulo()));
  return false;
}

void TSelecionaAdicionaisRegras::ProximoGrupo()
{
  if (!ValidaMinimo() || size_t(GrupoAtual) + 1 >= Grupos.size()) return;
  ++GrupoAtual;
  ExibeGrupo();
}

void TSelecionaAdicionaisRegras::GrupoAnterior()
{
  if (GrupoAtual <= 0) return;
  --GrupoAtual;
  ExibeGrupo();
}

void TSelecionaAdicionaisRegras::RemoveSelecionado(int sequencia)
{
  const Grupo* g = Atual();
  for (auto it = MTSelecionados.begin(); it != MTSelecionados.end(); ++it) {
    if (it->Sequencia != sequencia) continue;
    if (!g || it->Codgrupo != g->Codprodutogrupoadicionais) {
      Aviso(QStringLiteral("Este item não é do grupo de opções atual."));
      return;
    }
    MTSelecionados.erase(it);
    return;
  }
}

// --- Batches of a sale item ---

double VerificaQuantidadeLote(int sequencia)
{
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  q.SetSQL(QStringLiteral("select sum(qlote) as total from loteprodutovendanf where "
                          "sequenciaprodutovenda=:sequenciaprodutovenda and cancelado is false"));
  q.ParamByName(QStringLiteral("sequenciaprodutovenda")).SetAsInteger(sequencia);
  q.Open();
  // No batches: the sum is null, read as 0.
  const bv::db::Field& total = q.FieldByName(QStringLiteral("total"));
  return total.IsNull() ? 0 : total.AsFloat();
}

TListaLoteProdutoRegras::TListaLoteProdutoRegras(bv::pdv::IEstacao& Estacao)
    : QDadosProduto(&Estacao.Conexao()), QListaLoteProdutoVenda(&Estacao.Conexao()), estacao_(&Estacao)
{
  QDadosProduto.SetSQL(QStringLiteral(
      "select pv.codproduto, p.descricao, pv.quantidade, p.controlado, p.antimicrobiano from produtovenda pv "
      "inner join produto p on p.codproduto = pv.codproduto where pv.sequencia = :sequencia"));
  QListaLoteProdutoVenda.SetSQL(QStringLiteral(
      "select lv.codloteprodutovendanf, lv.codproduto, lv.codloteproduto, coalesce(lv.qlote, 0) as qlote, "
      "lp.numerolote, lp.datavalidade, lv.sequenciaprodutovenda from loteprodutovendanf lv inner join "
      "loteproduto lp on lp.codloteproduto = lv.codloteproduto where lv.sequenciaprodutovenda = "
      ":sequenciaprodutovenda and lv.cancelado = false order by lv.codloteprodutovendanf"));
  QDadosProduto.SetAutoPrepare(true);
  QListaLoteProdutoVenda.SetAutoPrepare(true);
}

void TListaLoteProdutoRegras::AbreLista()
{
  QDadosProduto.Close();
  QDadosProduto.ParamByName(QStringLiteral("sequencia")).SetAsInteger(Sequencia);
  QDadosProduto.Open();
  const TLinhaItemLote item = QDadosProduto.IsEmpty() ? TLinhaItemLote() : bv::LeLinha<TLinhaItemLote>(QDadosProduto);
  Codigo = item.Codproduto.HasValue() ? QString::number(item.Codproduto.Value()) : QString();
  Descricao = item.Descricao;
  QtdVendida = item.Quantidade;
  Controlado = item.Controlado;
  Antimicrobiano = item.Antimicrobiano;
  QListaLoteProdutoVenda.Close();
  QListaLoteProdutoVenda.ParamByName(QStringLiteral("sequenciaprodutovenda")).SetAsInteger(Sequencia);
  QListaLoteProdutoVenda.Open();
  Lotes = bv::LeLinhas<Lote>(QListaLoteProdutoVenda);
  if (Atual < 0 || size_t(Atual) >= Lotes.size()) Atual = Lotes.empty() ? -1 : 0;
}

void TListaLoteProdutoRegras::Inserir()
{
  if (bv::RoundABNT(VerificaQuantidadeLote(Sequencia), 4) < bv::RoundABNT(QtdVendida, 4)) {
    InsereLoteProdutoVenda(Codvenda, Sequencia, Codproduto, QtdVendida);
    AbreLista();
    return;
  }
  Aviso(QStringLiteral("Quantidade informada já é suficiente!"));
}

void TListaLoteProdutoRegras::Apagar()
{
  if (Lotes.empty()) {
    Aviso(QStringLiteral("Não há Lote para ser Apagado!"));
    return;
  }
  if (!TFuncoesUteis::ExibeMensagem(QStringLiteral("Deseja Apagar o Lote Selecionado?"), TANaoSim)) return;
  const int linha = Atual >= 0 && size_t(Atual) < Lotes.size() ? Atual : 0;
  try {
    TController_LoteProdutoVendaNF::CancelaLoteProdutoVenda(Lotes[size_t(linha)].Codloteprodutovendanf,
                                                            &estacao_->Conexao());
  } catch (const std::exception& e) {
    // A lost link goes on to the window's guard, which tells the operator at once, before the list is
    // read again on a new connection. Any other failure is logged and the list shows what is stored.
    if (TFuncoesUteis::FalhaConexao(e)) throw;
    TFuncoesUteis::RegistraErro(QStringLiteral("CancelaLoteProdutoVenda"), bv::ExceptionMessage(e));
  }
  AbreLista();
}

const TPedidoLoteProdutoVenda::LoteDisponivel* TPedidoLoteProdutoVenda::LoteEscolhido() const
{
  return Escolhido >= 0 && size_t(Escolhido) < Lotes.size() ? &Lotes[size_t(Escolhido)] : nullptr;
}

bool TPedidoLoteProdutoVenda::Confirma()
{
  if (!LoteEscolhido() || LoteEscolhido()->Codloteproduto < 1) {
    Aviso(QStringLiteral("Selecione um Número de Lote!"));
    Foco = QStringLiteral("cbbLote");
    return false;
  }
  if (!(Quantidade > 0)) {
    Aviso(QStringLiteral("Informe a Quantidade!"));
    Foco = QStringLiteral("edtQtdVenda");
    return false;
  }
  if (bv::RoundABNT(QuantidadeMedicamento, 4) < bv::RoundABNT(QuantidadeLotes + Quantidade, 4)) {
    Aviso(QStringLiteral("Quantidade Superior a Necessária"));
    Foco = QStringLiteral("edtQtdVenda");
    return false;
  }
  return true;
}

bool TPedidoLoteProdutoVenda::PesquisaLote()
{
  const int cod = ::PesquisaLote(Codproduto);
  if (cod <= 0) return false;
  for (size_t i = 0; i < Lotes.size(); ++i)
    if (Lotes[i].Codloteproduto == cod) {
      Escolhido = int(i);
      return true;
    }
  return false;
}

void TPesquisaLoteRegras::Abre()
{
  bv::db::Query q(&estacao_->Conexao());
  q.SetSQL(QStringLiteral(
      "select codloteproduto, codproduto, coalesce(numerolote, '') as numerolote, coalesce(quantidadelote, 0) as "
      "quantidadelote, datacompra, datavalidade, status, qtdreservada from loteproduto where codproduto = "
      ":codproduto order by codloteproduto"));
  q.ParamByName(QStringLiteral("codproduto")).SetAsInteger(Codproduto);
  q.Open();
  Todos = bv::LeLinhas<Linha>(q);
  Filtra(QString());
}

void TPesquisaLoteRegras::Filtra(const QString& texto)
{
  const QString t = texto.trimmed();
  Linhas.clear();
  for (const auto& l : Todos)
    if (l.Numerolote.contains(t, Qt::CaseInsensitive)) Linhas.push_back(l);
  Atual = Linhas.empty() ? -1 : 0;
  OrdenaPorColuna(-1);
}

// The rows by the value of a column (a number or a date as such, not as its text); -1 keeps the ordering.
void TPesquisaLoteRegras::OrdenaPorColuna(int coluna)
{
  if (coluna >= 0) Ordem.Clica(coluna);
  bv::OrdenaLinhas<Linha>(Linhas, Atual, Ordem, [](const Linha& l, int c) -> QVariant {
    switch (c) {
    case 0: return l.Numerolote;
    case 1: return l.Quantidadelote;
    case 2: return l.Datacompra;
    default: return l.Datavalidade;
    }
  });
}

int TPesquisaLoteRegras::Escolhido() const
{
  return Atual >= 0 && size_t(Atual) < Linhas.size() ? Linhas[size_t(Atual)].Codloteproduto : 0;
}

int PesquisaLote(int codproduto)
{
  TPesquisaLoteRegras janela;
  janela.Codproduto = codproduto;
  janela.Abre();
  if (!MostraJanelaPDV(janela)) return 0;
  return janela.Escolhido();
}

bool EscolheLoteProdutoVenda(int codproduto, double quantidadeMedicamento, double quantidadeLotes,
                             TLoteEscolhido& escolhido)
{
  TPedidoLoteProdutoVenda janela;
  janela.Codproduto = codproduto;
  janela.QuantidadeMedicamento = bv::RoundABNT(quantidadeMedicamento, 4);
  janela.QuantidadeLotes = bv::RoundABNT(quantidadeLotes, 4);
  {
    bv::db::Query q(&bv::pdv::Estacao().Conexao());
    q.SetSQL(QStringLiteral("select codloteproduto, coalesce(numerolote, '') as numerolote, datavalidade, "
                            "coalesce(quantidadelote, 0) as saldo from loteproduto where codproduto = :codproduto "
                            "order by datavalidade, codloteproduto"));
    q.ParamByName(QStringLiteral("codproduto")).SetAsInteger(codproduto);
    q.Open();
    for (const auto& l : bv::LeLinhas<TLinhaLoteDisponivel>(q))
      janela.Lotes.push_back({l.Codloteproduto, l.Numerolote, l.Datavalidade, l.Saldo});
  }
  if (!MostraJanelaPDV(janela)) {
    if (!janela.Indisponivel) Aviso(QStringLiteral("Operação Cancelada Com Sucesso!"));
    return false;
  }
  const auto* lote = janela.LoteEscolhido();
  if (!lote) return false;
  escolhido = {lote->Codloteproduto, lote->Numerolote, lote->Datavalidade, janela.Quantidade};
  return true;
}

void InsereLoteProdutoVenda(int codvenda, int sequencia, int codproduto, double quantidade)
{
  // The item's batches add up to its quantity, never above it.
  const double lotes = VerificaQuantidadeLote(sequencia);
  if (!(bv::RoundABNT(quantidade - lotes, 4) > 0)) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Quantidade informada já é suficiente!"), TAPressioneESC);
    return;
  }
  TLoteEscolhido lote;
  if (!EscolheLoteProdutoVenda(codproduto, quantidade, lotes, lote)) return;
  if (TController_LoteProdutoVendaNF::GravaLoteVendido(codproduto, codvenda, 0, sequencia, lote.Codloteproduto,
                                                       lote.Quantidade, &bv::pdv::Estacao().Conexao()) == 0)
    throw bv::Exception(QStringLiteral("Lote %1 Não Encontrado!").arg(lote.Numerolote));
}
