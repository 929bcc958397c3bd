#pragma once
// The prescription book of a pharmacy: for each controlled or antimicrobial medicine of a finished sale,
// the prescription that covers it (receituario), its prescriber (prescritor) and the stock batches its
// units came from (loteprodutovendanf, through the till's batch entry). The rules of the four windows
// (the sale's medicine list, the prescription form, the prescriber search and register) live here; the
// windows only map them to their controls. What the windows change of the sale is kept in a draft
// (TRascunhoReceituario) and written in one go, with the sale's finishing rows; a prescriber registered
// there is a register row of its own, stored at once. The records and lines
// read from the database are look-up rows read by member (persistence/bvLinha.h).
#include "persistence/bvEntidade.h"
#include "platform/rtl/bvOrdenaLinhas.h"
#include "till/bvGanchosPDV.h"
#include "till/uPDVJanelas.h"

#include <QDate>
#include <QString>

#include <deque>
#include <memory>
#include <vector>

namespace bv::farmacia {

inline const QStringList kTiposUso = {QStringLiteral("Humano"), QStringLiteral("Veterinario")};
inline const QStringList kTiposReceituario = {
    QStringLiteral("Receita Branca"), QStringLiteral("Notificação Azul"), QStringLiteral("Notificação Branca"),
    QStringLiteral("Notificação Amarela"), QStringLiteral("Receita Antimicrobiano em 2 vias")};
inline const QStringList kSexos = {QString(), QStringLiteral("Masculino"), QStringLiteral("Feminino")};
inline const QStringList kUFs = {QString(), "AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "EX", "GO", "MA", "MG", "MS",
                                 "MT", "PA", "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
inline const QStringList kConselhos = {QStringLiteral("CRM"), QStringLiteral("CRMV"), QStringLiteral("CRO")};

// The kinds of item a prescription refers to.
inline const QString kVenda = QStringLiteral("VENDA");             // a sale item (produtovenda)
inline const QString kPedidoVenda = QStringLiteral("PEDIDOVENDA"); // a sales-order item (produtopedidovenda)

struct TReceita final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codreceituario = 0; // 0: none; below 0: made in a draft, not stored yet
  int Codprescritor = 0;  // 0: none (stored as null); below 0: registered in the draft
  int Codcliente = 0;
  int Codvenda = 0;
  int Sequenciaprodutovenda = 0;
  int Codpedidovenda = 0;
  int Sequenciaprodutopedidovenda = 0; // produtopedidovenda.codprodutopedidovenda
  int Codproduto = 0;
  QString Tipouso, Tiporeceituario, Uf, Numeroreceituario;
  QDate Dataprescricao;
  QString Cid;
  bool Pacientecomprador = true;
  QString Paciente_nome;
  QDate Paciente_nascimento;
  QString Paciente_sexo;
};

struct TPrescritor final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codprescritor = 0;
  QString Nomeprescritor, Conselho, Inscricao, Uf, Telefone01, Telefone02, Telefone03;
  QDate Datacadastro;
};

// What the prescription windows changed, starting from the rows stored: the prescription and batches of
// each item named. Nothing is written, nor any row locked, until Grava.
class TRascunhoReceituario {
public:
  struct Lote final : bv::TbvEntidade {
    BV_ENTIDADE
    int Codloteprodutovendanf = 0; // below 0: taken in the draft
    int Codloteproduto = 0;
    QString Numerolote;
    QDate Datavalidade;
    double Qlote = 0;
    bool Cancelado = false;
  };
  struct Item {
    QString Tipomovimento; // kVenda or kPedidoVenda
    int Documento = 0;     // codvenda or codpedidovenda
    int Sequencia = 0;     // produtovenda.sequencia or produtopedidovenda.codprodutopedidovenda
    int Codproduto = 0;
    TReceita Receita;      // Codreceituario 0: none
    int Gravada = 0;       // the key of the prescription stored for it, 0 when none
    std::vector<Lote> Lotes; // live ones, and stored ones cancelled in the draft
    double QuantidadeLotes() const;
  };
  // The item, read from the stored rows the first time it is named.
  Item& ItemDe(const QString& tipomovimento, int documento, int sequencia, int codproduto);
  // The item holding the prescription (a stored one read first when need be); null when none does.
  Item* ItemDaReceita(int codreceituario);
  int NovaChave() { return --chave_; }
  // Writes every change on the connection, inside the caller's transaction when one is open.
  void Grava(bv::db::Connection* conn);

private:
  std::deque<Item> itens_;
  int chave_ = 0;
};

// The sale's medicine list ("Lista Medicamentos Venda").
class TListaMedicamentosRegras final : public TPedidoJanelaPDV {
public:
  QString Janela() const override { return QStringLiteral("TFListaMedicamentos"); }
  std::shared_ptr<TRascunhoReceituario> Rascunho = std::make_shared<TRascunhoReceituario>();
  int Codvenda = 0;
  struct Linha final : bv::TbvEntidade {
    BV_ENTIDADE
    int Codproduto = 0;
    QString Descricao;
    bool Controlado = false, Antimicrobiano = false;
    QString Tarja, Categoria, Registroms;
    int Sequencia = 0;
    double Quantidade = 0;
    int Codreceituario = 0; // this and the rest from the draft
    QString Numeroreceituario;
    double QuantidadeLotes = 0; // the item's live batches
    bool TemReceita() const { return Codreceituario != 0; }
    bool Completo() const;      // a prescription and batches for the whole quantity
  };
  std::vector<Linha> Linhas;
  int Atual = -1;

  void Abre();
  // A click on a column's title, in the grid's order ("Nº Receituário", "Cód. Produto", "Produto",
  // "Quantidade", "Controlado", "Antimicrobiano", "Registro MS"): the rows by that column, kept so when the
  // list is read again.
  void OrdenaPorColuna(int coluna);
  bv::TOrdemColuna Ordem;
  void Receita();
  void Alterar();
  void Apagar();
  void DuploClique();
  // "Sair"/Esc: true when the window may close (an item without its prescription and batches asks first).
  bool Sair();
};

// The prescription form ("Receituário").
class TReceitaRegras final : public TPedidoJanelaPDV {
public:
  QString Janela() const override { return QStringLiteral("TFReceita"); }
  std::shared_ptr<TRascunhoReceituario> Rascunho = std::make_shared<TRascunhoReceituario>();
  QString Tipomovimento; // the kind of item of the prescription: kVenda or kPedidoVenda
  TReceita R;
  // The medicine of the item.
  QString Medicamento, RegistroMS;
  double Quantidade = 0;
  QDate DataVenda;
  struct Lote {
    int Codloteprodutovendanf = 0, Codloteproduto = 0;
    QString Numerolote;
    QDate Datavalidade;
    double Qlote = 0;
  };
  std::vector<Lote> Lotes;
  int LoteAtual = -1;
  std::vector<TPrescritor> Prescritores; // the blank entry first
  struct Cliente final : bv::TbvEntidade {
    BV_ENTIDADE
    int Codcliente = 0;
    QString Nome, Cnpjcpf;
  };
  std::vector<Cliente> Clientes;
  QString Foco;

  void AtualizaListasReceita();
  void AbreLotes();
  double QuantidadeLotes() const;
  const TPrescritor* PrescritorEscolhido() const;
  const Cliente* CompradorEscolhido() const;
  // The patient check box: the patient fields emptied while the buyer is the patient.
  void PacienteClicado(bool comprador);
  void PesquisaPrescritor();
  void PesquisaComprador();
  // "Inserir": a batch for the item (the prescription is kept in the draft first when new).
  void InserirLote();
  void ApagarLote();
  // "Gravar": the window ends with OK; no field is checked.
  bool Gravar();
  // The prescription into the draft; its key.
  int Aplica();
  TRascunhoReceituario::Item& Item();
};

class TPesquisaPrescritorRegras final : public TPedidoJanelaPDV {
public:
  QString Janela() const override { return QStringLiteral("TFPesquisaPrescritor"); }
  std::vector<TPrescritor> Todos, Linhas;
  QString Filtro;
  int Atual = -1;
  void Abre();
  void Filtra(const QString& texto);
  // A click on a column's title ("Código", "Nome Prescritor", "Conselho", "Inscrição", "UF"), kept while
  // the search text changes.
  void OrdenaPorColuna(int coluna);
  bv::TOrdemColuna Ordem;
  void Novo();
  int Escolhido() const { return Atual >= 0 && size_t(Atual) < Linhas.size() ? Linhas[size_t(Atual)].Codprescritor : 0; }
};

class TCadastroPrescritorRegras final : public TPedidoJanelaPDV {
public:
  QString Janela() const override { return QStringLiteral("TFCadastroPrescritor"); }
  TPrescritor P;
  // "Confirmar": false with "Verifique Os Campos Em Negrito!" while a required field is empty.
  bool Confirmar();
};

class uReceituario {
public:
  using Rascunho = std::shared_ptr<TRascunhoReceituario>;
  // The sale's medicine list, when it has controlled medicines; what it collected, complete when each has
  // its prescription and batches for its whole quantity afterwards (Esc, a window the presenter lacks or
  // the program ending leave it incomplete). Nothing is written here.
  static bv::pdv::ganchos::TReceituarioColetado SolicitaReceituario(int codvenda);
  static bool ReceituarioCompleto(int codvenda);
  // A new prescription for the item: a sale item of that `sequencia`, else a sales-order item of that
  // `codprodutopedidovenda`.
  static void InsereReceita(const Rascunho& r, int sequencia);
  static void AlteraReceita(const Rascunho& r, int codreceituario);
  static void ApagaReceituario(const Rascunho& r, int codreceituario);
  // The new prescriber's key, stored at once (a register row, not the sale's), 0 when cancelled.
  static int CadastraPrescritor();
  static int PesquisaPrescritor();
  static TReceita LeReceita(int codreceituario);
};

} // namespace bv::farmacia
