#pragma once
// The add-ons of a sale item (TFSelecionaAdicionais, "Adicionais"): the product's add-on groups one at a
// time, each with its least and most number of choices, and the options chosen, which become sale items
// linked to their main item. Also the batches of a sale item (TFListaLoteProduto, "Lote Produto") and
// the batch entry it opens (TFLoteProdutoVenda, "Lote Receituário").
#include "entities/sale/DTO.ProdutoVenda.h"
#include "persistence/bvEntidade.h"
#include "platform/db/Query.h"
#include "platform/rtl/bvOrdenaLinhas.h"
#include "till/bvEstacao.h"
#include "till/uPDVJanelas.h"

#include <QByteArray>
#include <QDate>

#include <vector>

class TSelecionaAdicionaisRegras final : public TPedidoJanelaPDV {
public:
  explicit TSelecionaAdicionaisRegras(bv::pdv::IEstacao& Estacao = bv::pdv::Estacao()) : estacao_(&Estacao) {}
  QString Janela() const override { return QStringLiteral("TFSelecionaAdicionais"); }
  // The main sale item, set by the caller.
  TProdutoVenda ProdPrincipal;

  struct Grupo final : bv::TbvEntidade {
    BV_ENTIDADE
    int Codprodutogrupoadicionais = 0, Codgrupo = 0, Quantidademinima = 0, Quantidademaxima = 0;
    QString Tipo, Nomegrupo, Obs;
    QString Titulo() const { return Obs.trimmed().isEmpty() ? Nomegrupo : Obs; }
  };
  struct Opcao final : bv::TbvEntidade {
    BV_ENTIDADE
    int Codproduto = 0;
    QString Descricao;
    double Preco = 0;
    QByteArray Fotonobanco;
  };
  struct Selecionado {
    int Sequencia = 0, Codgrupo = 0, Codproduto = 0;
    QString Descricao;
    double Preco = 0;
    QString Tipo;   // "Grátis" or "Pago"
    QString Resumo; // the same word, shown on the chosen tile
    QByteArray Foto;
    QString Descgrupo;
  };
  std::vector<Grupo> Grupos;
  int GrupoAtual = 0;
  std::vector<Opcao> Opcoes; // of the current group
  std::vector<Selecionado> MTSelecionados; // the options chosen, in the order chosen
  int Colunas = 3, Linhas = 2;
  int Sequencia = 1; // the next choice's number

  // Show: the groups of the main product, the first one shown, nothing chosen.
  void Abre();
  const Grupo* Atual() const;
  QString TextoAtual() const; // the choice text of the current group
  static QString TextoQuantidadeOpcoes(int minimo, int maximo);
  // A click on option i of the current group.
  void SelecionaItem(int i);
  // One more choice of the current group, numbered in the order chosen.
  void AdicionaSelecionado(const QString& descgrupo, int codgrupo, const QByteArray& foto, int codproduto,
                           const QString& descricao, double preco);
  void LimpaSelecionados() { MTSelecionados.clear(); }
  int QuantidadeSelecionadaGrupo(int codprodutogrupoadicionais) const;
  bool ValidaMinimo() const;
  void ProximoGrupo();  // "Avançar"
  void GrupoAnterior(); // "Voltar"
  // "Finalizar": true when the window ends confirmed.
  bool ConcluiSelecao() const { return ValidaMinimo(); }
  void RemoveSelecionado(int sequencia);
  bool VoltarVisivel() const { return Grupos.size() > 1 && GrupoAtual > 0; }
  bool AvancarVisivel() const { return Grupos.size() > 1 && size_t(GrupoAtual) + 1 < Grupos.size(); }
  bool FinalizarVisivel() const { return Grupos.size() <= 1 || size_t(GrupoAtual) + 1 == Grupos.size(); }

private:
  void ExibeGrupo();
  bv::pdv::IEstacao* estacao_;
};

// --- Batches of a sale item ---
class TListaLoteProdutoRegras final : public TPedidoJanelaPDV {
public:
  explicit TListaLoteProdutoRegras(bv::pdv::IEstacao& Estacao = bv::pdv::Estacao());
  QString Janela() const override { return QStringLiteral("TFListaLoteProduto"); }
  int Codvenda = 0, Codproduto = 0, Sequencia = 0;
  // The item: code, description, sold quantity and the product's two medicine flags.
  QString Codigo, Descricao;
  double QtdVendida = 0;
  bool Controlado = false, Antimicrobiano = false;
  struct Lote final : bv::TbvEntidade {
    BV_ENTIDADE
    int Codloteprodutovendanf = 0, Codproduto = 0, Codloteproduto = 0;
    double Qlote = 0;
    QString Numerolote;
    QDate Datavalidade;
    int Sequenciaprodutovenda = 0;
  };
  // The item with its product (:sequencia) and its live batches (:sequenciaprodutovenda), each prepared
  // once for the window and opened again on every refresh.
  bv::db::Query QDadosProduto, QListaLoteProdutoVenda;
  std::vector<Lote> Lotes;
  int Atual = -1;

  void AbreLista();
  // "Inserir": the batch entry while the item's batches do not cover its sold quantity.
  void Inserir();
  // "Apagar": the current row cancelled after the question.
  void Apagar();

private:
  bv::pdv::IEstacao* estacao_;
};

// The quantity of the item's live batches.
double VerificaQuantidadeLote(int sequencia);

// The batch entry ("Lote Receituário"): every batch of the product, whatever its balance (a pharmacy whose
// stock lags still records the batch it sold), and the quantity taken from it.
class TPedidoLoteProdutoVenda final : public TPedidoJanelaPDV {
public:
  QString Janela() const override { return QStringLiteral("TFLoteProdutoVenda"); }
  struct LoteDisponivel {
    int Codloteproduto = 0;
    QString Numerolote;
    QDate Datavalidade;
    double Saldo = 0; // only shown ("QTD Disponivel")
  };
  std::vector<LoteDisponivel> Lotes;
  int Codproduto = 0;
  double Quantidade = 0; // "QTD Venda": what the operator takes from the batch, 0 until entered
  double QuantidadeMedicamento = 0; // the item's quantity, which its batches must not exceed
  double QuantidadeLotes = 0;       // the item's batches taken already
  // What the item's batches still lack: the most this batch may take.
  double Necessaria() const { return QuantidadeMedicamento - QuantidadeLotes; }
  int Escolhido = -1;    // index into Lotes; -1: the blank entry
  QString Foco;          // the control a refusal puts the focus back on
  const LoteDisponivel* LoteEscolhido() const;
  // "Gravar": false, with the message and the focus, when no batch was chosen, the quantity is not above 0
  // or above what the item still needs.
  bool Confirma();
  // F5 or the search button: the batch chosen in the batch search becomes the chosen one. False when none
  // was chosen.
  bool PesquisaLote();
};

// The batch search ("Pesquisa Lote"): every batch of the product whatever its balance, filtered as the
// operator types by the batch number containing the text.
class TPesquisaLoteRegras final : public TPedidoJanelaPDV {
public:
  explicit TPesquisaLoteRegras(bv::pdv::IEstacao& Estacao = bv::pdv::Estacao()) : estacao_(&Estacao) {}
  QString Janela() const override { return QStringLiteral("TFPesquisaLoteReceituario"); }
  int Codproduto = 0;
  struct Linha final : bv::TbvEntidade {
    BV_ENTIDADE
    int Codloteproduto = 0;
    QString Numerolote;
    double Quantidadelote = 0;
    QDate Datacompra, Datavalidade;
  };
  std::vector<Linha> Todos, Linhas;
  int Atual = -1;
  bv::TOrdemColuna Ordem; // by a click on a column's title
  void Abre();
  void Filtra(const QString& texto);
  void OrdenaPorColuna(int coluna);
  // The current row's batch, 0 when none.
  int Escolhido() const;

private:
  bv::pdv::IEstacao* estacao_;
};

// The batch search for the product: the chosen batch, 0 when none.
int PesquisaLote(int codproduto);

// The batch entry for the product, `necessaria` being what the item's batches still lack: true, with the
// batch and the quantity taken from it, when the operator confirmed. Writes nothing.
struct TLoteEscolhido {
  int Codloteproduto = 0;
  QString Numerolote;
  QDate Datavalidade;
  double Quantidade = 0;
};
bool EscolheLoteProdutoVenda(int codproduto, double quantidadeMedicamento, double quantidadeLotes,
                             TLoteEscolhido& escolhido);

// The batch entry and, when the operator confirms one, the sold batch recorded and the batch's quantity
// lowered in one transaction.
void InsereLoteProdutoVenda(int codvenda, int sequencia, int codproduto, double quantidade);
