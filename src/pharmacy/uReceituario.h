#pragma once
// The prescription book of a pharmacy: for each controlled or antimicrobial medicine of a finished sale,
// the prescription that covers it (receituario), its prescriber (prescritor) and the stock batches its
// units came from (loteprodutovendanf, through the till's batch entry). The rules of the four windows
// (the sale's medicine list, the prescription form, the prescriber search and register) live here; the
// windows only map them to their controls.
#include "till/uPDVJanelas.h"

#include <QDate>
#include <QString>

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

struct TReceita {
  int Codreceituario = 0;
  int Codprescritor = 0; // 0: none (stored as null)
  int Codcliente = 0;
  int Codvenda = 0;
  int Sequenciaprodutovenda = 0;
  int Codproduto = 0;
  QString Tipouso, Tiporeceituario, Uf, Numeroreceituario;
  QDate Dataprescricao;
  QString Cid;
  bool Pacientecomprador = true;
  QString Paciente_nome;
  QDate Paciente_nascimento;
  QString Paciente_sexo;
};

struct TPrescritor {
  int Codprescritor = 0;
  QString Nomeprescritor, Conselho, Inscricao, Uf, Telefone01, Telefone02, Telefone03;
  QDate Datacadastro;
};

// The sale's medicine list ("Lista Medicamentos Venda").
class TListaMedicamentosRegras final : public TPedidoJanelaPDV {
public:
  QString Janela() const override { return QStringLiteral("TFListaMedicamentos"); }
  int Codvenda = 0;
  struct Linha {
    int Codproduto = 0;
    QString Descricao;
    bool Controlado = false, Antimicrobiano = false;
    QString Tarja, Categoria, Registroms;
    int Sequencia = 0;
    double Quantidade = 0;
    int Codreceituario = 0;
    QString Numeroreceituario;
    double QuantidadeLotes = 0; // the item's live batches
    bool TemReceita() const { return Codreceituario > 0; }
    bool Completo() const;      // a prescription and batches for the whole quantity
  };
  std::vector<Linha> Linhas;
  int Atual = -1;

  void Abre();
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
  struct Cliente {
    int Codcliente = 0;
    QString Nome, Cnpjcpf;
  };
  std::vector<Cliente> Clientes;
  QString Foco;

  void AtualizaListas();
  void AbreLotes();
  double QuantidadeLotes() const;
  const TPrescritor* PrescritorEscolhido() const;
  const Cliente* CompradorEscolhido() const;
  // The patient check box: the patient fields emptied while the buyer is the patient.
  void PacienteClicado(bool comprador);
  void PesquisaPrescritor();
  void PesquisaComprador();
  // "Inserir": a batch for the item (the prescription is written first when new).
  void InserirLote();
  void ApagarLote();
  // "Gravar": false with the message while the batches do not add up to the item's quantity.
  bool Gravar();
  // Writes the row (codprescritor 0 as null); its key.
  int Aplica();
};

class TPesquisaPrescritorRegras final : public TPedidoJanelaPDV {
public:
  QString Janela() const override { return QStringLiteral("TFPesquisaPrescritor"); }
  std::vector<TPrescritor> Todos, Linhas;
  QString Filtro;
  int Atual = -1;
  void Abre();
  void Filtra(const QString& texto);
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
  // The sale's medicine list, when it has controlled medicines; true when each has its prescription and
  // batches for its whole quantity afterwards (Esc, a window the presenter lacks or the program ending
  // leave it false).
  static bool SolicitaReceituario(int codvenda);
  static bool ReceituarioCompleto(int codvenda);
  static void InsereReceita(int sequencia);
  static void AlteraReceita(int codreceituario);
  static void ApagaReceituario(int codreceituario);
  // The new prescriber's key, 0 when cancelled.
  static int CadastraPrescritor();
  static int PesquisaPrescritor();
  static TReceita LeReceita(int codreceituario);
};

} // namespace bv::farmacia
